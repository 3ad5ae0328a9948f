#pragma once

// Sending Objective-C messages through the loaded runtime. Classes and selectors are looked up by name at
// each use, as the runtime caches them itself.

#include "zarvo/macos/loaders.h"

namespace zarvo::macos {

inline id classNamed(const char* name) {
    return reinterpret_cast<id>(objc_getClass(name));
}

/// `[receiver selector arguments...]` for a method that returns `Result` in registers.
template <class Result = id, class... Arguments>
Result send(id receiver, const char* selector, Arguments... arguments) {
    using Send = Result (*)(id, SEL, Arguments...);
    return reinterpret_cast<Send>(objc_msgSend)(receiver, sel_registerName(selector), arguments...);
}

/// The same for a class method.
template <class Result = id, class... Arguments>
Result sendToClass(const char* className, const char* selector, Arguments... arguments) {
    return send<Result>(classNamed(className), selector, arguments...);
}

/// For a method whose result comes back in memory, as a rectangle does.
template <class Result, class... Arguments>
Result sendReturningStruct(id receiver, const char* selector, Arguments... arguments) {
    static_assert(sizeof(Result) > 16, "a small struct comes back in registers: use send");
    using Send = Result (*)(id, SEL, Arguments...);
    return reinterpret_cast<Send>(objc_msgSend_stret)(receiver, sel_registerName(selector), arguments...);
}

/// Runs the implementation of `superclassName` on `receiver`, as `[super selector]` does.
template <class Result = void, class... Arguments>
Result sendSuper(id receiver, const char* superclassName, const char* selector, Arguments... arguments) {
    ObjcSuper target{receiver, objc_getClass(superclassName)};
    using Send = Result (*)(ObjcSuper*, SEL, Arguments...);
    return reinterpret_cast<Send>(objc_msgSendSuper)(&target, sel_registerName(selector), arguments...);
}

/// An NSString of ASCII text, autoreleased.
id makeString(const char* text);

} // namespace zarvo::macos
