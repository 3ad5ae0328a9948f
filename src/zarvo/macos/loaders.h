#pragma once

// The entry points of the macOS frameworks, fetched at run time into process-wide pointers.
//
// The library links nothing but the C library, so that it loads in any host of any age. The window's
// constructor acquires both loaders on the main thread; from then on the pointers stay valid for the life of
// the process.

#include "zarvo/macos/objc.h"

namespace zarvo::macos {

/// Opens Cocoa (the Objective-C runtime, AppKit and Foundation) once, and fills the pointers below. Takes no
/// lock: main thread only.
void acquireCocoaFunctions();

/// The same for CoreGraphics.
void acquireCoreGraphicsFunctions();

/// Where the frameworks lie: the system's folder, unless a build for testing names another.
const char* frameworksFolder();

// The Objective-C runtime.
extern void (*objc_registerClassPair)(Class);
extern BOOL (*class_addIvar)(Class, const char* name, std::size_t size, std::uint8_t alignmentLog2,
                             const char* types);
extern BOOL (*class_addMethod)(Class, SEL, IMP, const char* types);
extern Class (*objc_allocateClassPair)(Class superclass, const char* name, std::size_t extraBytes);
extern void (*objc_disposeClassPair)(Class);
extern Class (*objc_getClass)(const char* name);
extern Class (*objc_lookUpClass)(const char* name);
/// The message senders take whatever the method takes; `send` in messaging.h casts them.
extern IMP objc_msgSend, objc_msgSendSuper, objc_msgSend_stret;
extern const char* (*object_getClassName)(id);
extern Ivar (*object_getInstanceVariable)(id, const char* name, void** value);
extern Ivar (*object_setInstanceVariable)(id, const char* name, void* value);
extern SEL (*sel_registerName)(const char* name);
extern Method (*class_getInstanceMethod)(Class, SEL);
extern IMP (*method_setImplementation)(Method, IMP);
extern BOOL (*class_addProtocol)(Class, Protocol*);
extern Protocol* (*objc_getProtocol)(const char* name);
extern Protocol* (*objc_allocateProtocol)(const char* name);
extern void (*objc_registerProtocol)(Protocol*);
extern BOOL (*class_conformsToProtocol)(Class, Protocol*);
extern void (*protocol_addMethodDescription)(Protocol*, SEL, const char* types, BOOL isRequired,
                                             BOOL isInstanceMethod);

// Foundation and AppKit.
extern void (*NSLog)(id format, ...);
extern void* (*NSAllocateMemoryPages)(NSUInteger bytes);
extern void (*NSDeallocateMemoryPages)(void* pages, NSUInteger bytes);
extern BOOL (*NSApplicationLoad)();

/// Strings that the loader makes and keeps, retained, for the life of the process.
extern id NSRunLoopCommonModes;
extern id kCAContentsFormatRGBA8Uint;

// Core Image's pixel formats.
constexpr int kCIFormatARGB8 = 23, kCIFormatRGBA16 = 27, kCIFormatRGBAf = 34, kCIFormatRGBAh = 31;

// CoreGraphics.
extern void (*CGContextDrawImage)(CGContextRef, CGRect, CGImageRef);
extern CGImageRef (*CGImageCreate)(std::size_t width, std::size_t height, std::size_t bitsPerComponent,
                                   std::size_t bitsPerPixel, std::size_t bytesPerRow, CGColorSpaceRef,
                                   std::uint32_t bitmapInfo, CGDataProviderRef, const CGFloat* decode,
                                   bool shouldInterpolate, std::int32_t intent);
extern void (*CGImageRelease)(CGImageRef);
extern CGDataProviderRef (*CGDataProviderCreateWithData)(void* info, const void* data, std::size_t size,
                                                         CGDataProviderReleaseDataCallback release);
extern void (*CGDataProviderRelease)(CGDataProviderRef);

} // namespace zarvo::macos
