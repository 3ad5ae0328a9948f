#pragma once

#include <type_traits>
#include <utility>

namespace zarvo {

template <class Signature>
class FunctionRef;

/// A view of a callable object, as `std::span` is of an array: it allocates nothing and owns nothing.
template <class Result, class... Arguments>
class FunctionRef<Result(Arguments...)> {
public:
    constexpr FunctionRef() = default;

    // The constraint keeps copies and moves away from this constructor, which the check cannot see.
    template <class F>
    // NOLINTNEXTLINE(bugprone-forwarding-reference-overload)
    FunctionRef(F&& function) requires(!std::is_same_v<std::remove_cvref_t<F>, FunctionRef> &&
                                       std::is_invocable_r_v<Result, F&, Arguments...>)
        : object_(const_cast<std::remove_cvref_t<F>*>(&function)), call_(call<std::remove_reference_t<F>>) {}

    Result operator()(Arguments... arguments) const {
        return call_(object_, std::forward<Arguments>(arguments)...);
    }

private:
    template <class F>
    static Result call(void* object, Arguments... arguments) {
        return (*static_cast<F*>(object))(std::forward<Arguments>(arguments)...);
    }

    void* object_ = nullptr;
    Result (*call_)(void*, Arguments...) = nullptr;
};

} // namespace zarvo
