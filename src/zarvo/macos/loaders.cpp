#include "zarvo/macos/loaders.h"

#include "zarvo/core/memory.h"
#include "zarvo/macos/messaging.h"
#include "zarvo/macos/sharedlib.h"

#include <cstring>

#ifndef ZARVO_FRAMEWORKS_FOLDER
#define ZARVO_FRAMEWORKS_FOLDER "/System/Library/Frameworks"
#endif

namespace zarvo::macos {

constinit decltype(objc_registerClassPair) objc_registerClassPair = nullptr;
constinit decltype(class_addIvar) class_addIvar = nullptr;
constinit decltype(class_addMethod) class_addMethod = nullptr;
constinit decltype(objc_allocateClassPair) objc_allocateClassPair = nullptr;
constinit decltype(objc_disposeClassPair) objc_disposeClassPair = nullptr;
constinit decltype(objc_getClass) objc_getClass = nullptr;
constinit decltype(objc_lookUpClass) objc_lookUpClass = nullptr;
constinit IMP objc_msgSend = nullptr, objc_msgSendSuper = nullptr, objc_msgSend_stret = nullptr;
constinit decltype(object_getClassName) object_getClassName = nullptr;
constinit decltype(object_getInstanceVariable) object_getInstanceVariable = nullptr;
constinit decltype(object_setInstanceVariable) object_setInstanceVariable = nullptr;
constinit decltype(sel_registerName) sel_registerName = nullptr;
constinit decltype(class_getInstanceMethod) class_getInstanceMethod = nullptr;
constinit decltype(method_setImplementation) method_setImplementation = nullptr;
constinit decltype(class_addProtocol) class_addProtocol = nullptr;
constinit decltype(objc_getProtocol) objc_getProtocol = nullptr;
constinit decltype(objc_allocateProtocol) objc_allocateProtocol = nullptr;
constinit decltype(objc_registerProtocol) objc_registerProtocol = nullptr;
constinit decltype(class_conformsToProtocol) class_conformsToProtocol = nullptr;
constinit decltype(protocol_addMethodDescription) protocol_addMethodDescription = nullptr;
constinit decltype(NSLog) NSLog = nullptr;
constinit decltype(NSAllocateMemoryPages) NSAllocateMemoryPages = nullptr;
constinit decltype(NSDeallocateMemoryPages) NSDeallocateMemoryPages = nullptr;
constinit decltype(NSApplicationLoad) NSApplicationLoad = nullptr;
constinit id NSRunLoopCommonModes = nullptr;
constinit id kCAContentsFormatRGBA8Uint = nullptr;

constinit decltype(CGContextDrawImage) CGContextDrawImage = nullptr;
constinit decltype(CGImageCreate) CGImageCreate = nullptr;
constinit decltype(CGImageRelease) CGImageRelease = nullptr;
constinit decltype(CGDataProviderCreateWithData) CGDataProviderCreateWithData = nullptr;
constinit decltype(CGDataProviderRelease) CGDataProviderRelease = nullptr;

namespace {

template <class Pointer>
void fetch(Pointer& pointer, void* address) {
    pointer = reinterpret_cast<Pointer>(address);
}

// The string outlives every autorelease pool: the caller's pool would otherwise free it under the globals.
id keptString(const char* text) {
    return send(makeString(text), "retain");
}

class CocoaLoader final : public SharedLibLoader {
public:
    CocoaLoader() : SharedLibLoader(ZARVO_FRAMEWORKS_FOLDER "/Cocoa.framework/Cocoa") {}

    void loadSymbols() override {
        fetch(objc_registerClassPair, entry("objc_registerClassPair"));
        fetch(class_addIvar, entry("class_addIvar"));
        fetch(class_addMethod, entry("class_addMethod"));
        fetch(objc_allocateClassPair, entry("objc_allocateClassPair"));
        fetch(objc_disposeClassPair, entry("objc_disposeClassPair"));
        fetch(objc_getClass, entry("objc_getClass"));
        fetch(objc_lookUpClass, entry("objc_lookUpClass"));
        fetch(objc_msgSend, entry("objc_msgSend"));
        fetch(objc_msgSendSuper, entry("objc_msgSendSuper"));
        fetch(objc_msgSend_stret, entry("objc_msgSend_stret"));
        fetch(object_getClassName, entry("object_getClassName"));
        fetch(object_getInstanceVariable, entry("object_getInstanceVariable"));
        fetch(object_setInstanceVariable, entry("object_setInstanceVariable"));
        fetch(sel_registerName, entry("sel_registerName"));
        fetch(class_getInstanceMethod, entry("class_getInstanceMethod"));
        fetch(method_setImplementation, entry("method_setImplementation"));
        fetch(class_addProtocol, entry("class_addProtocol"));
        fetch(objc_getProtocol, entry("objc_getProtocol"));
        fetch(objc_allocateProtocol, entry("objc_allocateProtocol"));
        fetch(objc_registerProtocol, entry("objc_registerProtocol"));
        fetch(class_conformsToProtocol, entry("class_conformsToProtocol"));
        fetch(protocol_addMethodDescription, entry("protocol_addMethodDescription"));
        fetch(NSLog, entry("NSLog"));
        fetch(NSAllocateMemoryPages, entry("NSAllocateMemoryPages"));
        fetch(NSDeallocateMemoryPages, entry("NSDeallocateMemoryPages"));
        if (!NSRunLoopCommonModes)
            NSRunLoopCommonModes = keptString("kCFRunLoopCommonModes");
        if (!kCAContentsFormatRGBA8Uint)
            kCAContentsFormatRGBA8Uint = keptString("RGBA8");
        fetch(NSApplicationLoad, entry("NSApplicationLoad"));
    }
};

class CoreGraphicsLoader final : public SharedLibLoader {
public:
    CoreGraphicsLoader() : SharedLibLoader(ZARVO_FRAMEWORKS_FOLDER "/CoreGraphics.framework/CoreGraphics") {}

    void loadSymbols() override {
        fetch(CGContextDrawImage, entry("CGContextDrawImage"));
        fetch(CGImageCreate, entry("CGImageCreate"));
        fetch(CGImageRelease, entry("CGImageRelease"));
        fetch(CGDataProviderCreateWithData, entry("CGDataProviderCreateWithData"));
        fetch(CGDataProviderRelease, entry("CGDataProviderRelease"));
    }
};

// Made at the first window and kept until the process ends.
constinit CocoaLoader* cocoaLoader = nullptr;
constinit CoreGraphicsLoader* coreGraphicsLoader = nullptr;

} // namespace

const char* frameworksFolder() {
    return ZARVO_FRAMEWORKS_FOLDER;
}

void acquireCocoaFunctions() {
    acquire(cocoaLoader);
}

void acquireCoreGraphicsFunctions() {
    acquire(coreGraphicsLoader);
}

id makeString(const char* text) {
    unichar characters[64]{};
    const std::size_t length = std::min(std::strlen(text), std::size(characters));
    for (std::size_t i = 0; i < length; ++i)
        characters[i] = unichar(static_cast<unsigned char>(text[i]));
    return sendToClass("NSString", "stringWithCharacters:length:", static_cast<const unichar*>(characters),
                       NSUInteger(length));
}

} // namespace zarvo::macos
