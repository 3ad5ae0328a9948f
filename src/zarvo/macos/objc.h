#pragma once

// The few types of the Objective-C runtime, AppKit and CoreGraphics that the macOS code passes around,
// declared as the 64-bit Intel ABI lays them out. Nothing here is linked: every function is reached through
// a pointer that the loaders fill at run time.

#include <cstddef>
#include <cstdint>

namespace zarvo::macos {

struct ObjcObject;
struct ObjcClass;
struct ObjcSelector;
struct ObjcIvar;
struct ObjcMethod;
struct ObjcProtocol;

using id = ObjcObject*;
using Class = ObjcClass*;
using SEL = ObjcSelector*;
using Ivar = ObjcIvar*;
using Method = ObjcMethod*;
using Protocol = ObjcProtocol;
using IMP = void (*)();
using BOOL = signed char; // a signed char on Intel, not a bool
using NSInteger = long;
using NSUInteger = unsigned long;
using CGFloat = double;
using unichar = std::uint16_t;

constexpr BOOL YES = 1, NO = 0;

/// What `objc_msgSendSuper` starts from: the receiver, and the class whose implementation runs.
struct ObjcSuper {
    id receiver;
    Class superClass;
};

struct NSPoint {
    CGFloat x, y;
};
struct NSSize {
    CGFloat width, height;
};
struct NSRect {
    NSPoint origin;
    NSSize size;
};
using CGRect = NSRect;

using CGContextRef = void*;
using CGImageRef = void*;
using CGColorSpaceRef = void*;
using CGDataProviderRef = void*;
using CGDataProviderReleaseDataCallback = void (*)(void* info, const void* data, std::size_t size);

} // namespace zarvo::macos
