#pragma once

#include <cmath>

namespace zarvo {

/// A direction or a colour. With lanes for `T` it is several of them, in the same formulas.
template <class T>
struct Vector3 {
    T x{}, y{}, z{};
};

using vec3 = Vector3<float>;

template <class T, class U>
constexpr auto operator+(const Vector3<T>& a, const Vector3<U>& b) {
    return Vector3<decltype(a.x + b.x)>{a.x + b.x, a.y + b.y, a.z + b.z};
}

template <class T, class U>
constexpr auto operator-(const Vector3<T>& a, const Vector3<U>& b) {
    return Vector3<decltype(a.x - b.x)>{a.x - b.x, a.y - b.y, a.z - b.z};
}

/// Component by component, as one colour filters another.
template <class T, class U>
constexpr auto operator*(const Vector3<T>& a, const Vector3<U>& b) {
    return Vector3<decltype(a.x * b.x)>{a.x * b.x, a.y * b.y, a.z * b.z};
}

template <class T, class Scalar>
constexpr auto operator*(const Vector3<T>& a, Scalar factor) -> Vector3<decltype(a.x * factor)> {
    return {a.x * factor, a.y * factor, a.z * factor};
}

template <class T>
constexpr Vector3<T>& operator+=(Vector3<T>& a, const Vector3<T>& b) {
    return a = a + b;
}

template <class T, class U>
constexpr auto dot(const Vector3<T>& a, const Vector3<U>& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

/// The same direction with a length of 1.
inline vec3 normalized(vec3 v) {
    return v * (1 / std::sqrt(dot(v, v)));
}

} // namespace zarvo
