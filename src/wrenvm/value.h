#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace wrenvm {

struct Object;

/// The native half of an instance of a foreign class. Its destructor is the finalizer.
struct ForeignData {
    virtual ~ForeignData() = default;
};

/// A script value: null, a bool, a number, or a reference to an object of one machine.
/// Nothing is collected while native code runs, so a reference is good until that code returns.
class Value {
public:
    constexpr Value() = default;
    constexpr Value(bool flag) : kind_(Kind::boolean), flag_(flag) {}
    constexpr Value(double number) : kind_(Kind::number), number_(number) {}
    constexpr Value(int number) : Value(double(number)) {}
    constexpr Value(std::size_t number) : Value(double(number)) {}
    constexpr Value(Object* object) : kind_(object ? Kind::object : Kind::null), object_(object) {}
    Value(const void*) = delete; // any other pointer would become a bool

    bool isNull() const { return kind_ == Kind::null; }
    bool isBool() const { return kind_ == Kind::boolean; }
    bool isNumber() const { return kind_ == Kind::number; }

    /// How a condition sees the value: only null and false are false.
    bool isTrue() const { return isBool() ? flag_ : !isNull(); }

    /// Only for a value that `isNumber`.
    double number() const { return number_; }

    /// Each of these is empty for a value of another kind.
    std::optional<std::string_view> string() const;
    ForeignData* foreignData() const;
    Object* object() const { return kind_ == Kind::object ? object_ : nullptr; }

private:
    enum class Kind : std::uint8_t { null, boolean, number, object };

    Kind kind_ = Kind::null;
    union {
        bool flag_;
        double number_ = 0;
        Object* object_;
    };
};

} // namespace wrenvm
