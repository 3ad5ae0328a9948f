#include "zarvo/macos/otherloaders.h"

#include "zarvo/core/memory.h"
#include "zarvo/macos/sharedlib.h"

#ifndef ZARVO_FRAMEWORKS_FOLDER
#define ZARVO_FRAMEWORKS_FOLDER "/System/Library/Frameworks"
#endif

namespace zarvo::macos {

constinit decltype(CFRetain) CFRetain = nullptr;
constinit decltype(CFRelease) CFRelease = nullptr;
constinit decltype(CFEqual) CFEqual = nullptr;
constinit decltype(CFHash) CFHash = nullptr;
constinit decltype(CFCopyDescription) CFCopyDescription = nullptr;
constinit decltype(CFArrayCreate) CFArrayCreate = nullptr;
constinit decltype(CFArrayCreateMutable) CFArrayCreateMutable = nullptr;
constinit decltype(CFArrayAppendValue) CFArrayAppendValue = nullptr;
constinit decltype(CFAllocatorAllocate) CFAllocatorAllocate = nullptr;
constinit decltype(CFAllocatorDeallocate) CFAllocatorDeallocate = nullptr;
constinit decltype(CFBundleGetMainBundle) CFBundleGetMainBundle = nullptr;
constinit decltype(CFBundleGetBundleWithIdentifier) CFBundleGetBundleWithIdentifier = nullptr;
constinit decltype(CFBundleCopyBundleURL) CFBundleCopyBundleURL = nullptr;
constinit decltype(CFBundleCopyResourcesDirectoryURL) CFBundleCopyResourcesDirectoryURL = nullptr;
constinit decltype(CFURLGetFileSystemRepresentation) CFURLGetFileSystemRepresentation = nullptr;
constinit decltype(CFStringCreateWithCString) CFStringCreateWithCString = nullptr;
constinit decltype(CFStringGetLength) CFStringGetLength = nullptr;
constinit decltype(CFStringGetCString) CFStringGetCString = nullptr;
constinit decltype(CFStringCreateCopy) CFStringCreateCopy = nullptr;
constinit decltype(CFStringCompare) CFStringCompare = nullptr;
constinit decltype(CFStringCreateWithFormat) CFStringCreateWithFormat = nullptr;
constinit decltype(CFDataCreate) CFDataCreate = nullptr;
constinit decltype(CFDataGetLength) CFDataGetLength = nullptr;
constinit decltype(CFDataGetBytePtr) CFDataGetBytePtr = nullptr;
constinit decltype(CFDictionaryCreateMutable) CFDictionaryCreateMutable = nullptr;
constinit decltype(CFDictionaryGetValue) CFDictionaryGetValue = nullptr;
constinit decltype(CFDictionarySetValue) CFDictionarySetValue = nullptr;
constinit decltype(CFNumberCreate) CFNumberCreate = nullptr;
constinit decltype(CFNumberGetValue) CFNumberGetValue = nullptr;
constinit decltype(SetComponentInstanceStorage) SetComponentInstanceStorage = nullptr;
constinit decltype(GetComponentInstanceStorage) GetComponentInstanceStorage = nullptr;
constinit decltype(GetComponentInfo) GetComponentInfo = nullptr;
constinit decltype(AudioUnitGetProperty) AudioUnitGetProperty = nullptr;
constinit decltype(AudioUnitRender) AudioUnitRender = nullptr;
constinit decltype(AUEventListenerNotify) AUEventListenerNotify = nullptr;

constinit CFArrayCallBacks kCFTypeArrayCallBacks{};
constinit CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks{};
constinit CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks{};

CFTypeRef myRetainCallBack(CFAllocatorRef, CFTypeRef value) {
    return CFRetain(value);
}

void myReleaseCallBack(CFAllocatorRef, CFTypeRef value) {
    CFRelease(value);
}

namespace {

template <class Pointer>
void fetch(Pointer& pointer, void* address) {
    pointer = reinterpret_cast<Pointer>(address);
}

#define FRAMEWORK(name) ZARVO_FRAMEWORKS_FOLDER "/" name ".framework/" name

class CoreFoundationLoader final : public SharedLibLoader {
public:
    CoreFoundationLoader() : SharedLibLoader(FRAMEWORK("CoreFoundation")) {}

    void loadSymbols() override {
        fetch(CFRetain, entry("CFRetain"));
        fetch(CFRelease, entry("CFRelease"));
        fetch(CFEqual, entry("CFEqual"));
        fetch(CFHash, entry("CFHash"));
        fetch(CFCopyDescription, entry("CFCopyDescription"));
        fetch(CFArrayCreate, entry("CFArrayCreate"));
        fetch(CFArrayCreateMutable, entry("CFArrayCreateMutable"));
        fetch(CFArrayAppendValue, entry("CFArrayAppendValue"));
        fetch(CFAllocatorAllocate, entry("CFAllocatorAllocate"));
        fetch(CFAllocatorDeallocate, entry("CFAllocatorDeallocate"));
        fetch(CFBundleGetMainBundle, entry("CFBundleGetMainBundle"));
        fetch(CFBundleGetBundleWithIdentifier, entry("CFBundleGetBundleWithIdentifier"));
        fetch(CFBundleCopyBundleURL, entry("CFBundleCopyBundleURL"));
        fetch(CFBundleCopyResourcesDirectoryURL, entry("CFBundleCopyResourcesDirectoryURL"));
        fetch(CFURLGetFileSystemRepresentation, entry("CFURLGetFileSystemRepresentation"));
        fetch(CFStringCreateWithCString, entry("CFStringCreateWithCString"));
        fetch(CFStringGetLength, entry("CFStringGetLength"));
        fetch(CFStringGetCString, entry("CFStringGetCString"));
        fetch(CFStringCreateCopy, entry("CFStringCreateCopy"));
        fetch(CFStringCompare, entry("CFStringCompare"));
        fetch(CFStringCreateWithFormat, entry("CFStringCreateWithFormat"));
        fetch(CFDataCreate, entry("CFDataCreate"));
        fetch(CFDataGetLength, entry("CFDataGetLength"));
        fetch(CFDataGetBytePtr, entry("CFDataGetBytePtr"));
        fetch(CFDictionaryCreateMutable, entry("CFDictionaryCreateMutable"));
        fetch(CFDictionaryGetValue, entry("CFDictionaryGetValue"));
        fetch(CFDictionarySetValue, entry("CFDictionarySetValue"));
        fetch(CFNumberCreate, entry("CFNumberCreate"));
        fetch(CFNumberGetValue, entry("CFNumberGetValue"));
        kCFTypeArrayCallBacks = {0, myRetainCallBack, myReleaseCallBack, CFCopyDescription, CFEqual};
        kCFTypeDictionaryKeyCallBacks = {
            0, myRetainCallBack, myReleaseCallBack, CFCopyDescription, CFEqual, CFHash};
        kCFTypeDictionaryValueCallBacks = {0, myRetainCallBack, myReleaseCallBack, CFCopyDescription,
                                           CFEqual};
    }
};

class CoreServicesLoader final : public SharedLibLoader {
public:
    CoreServicesLoader() : SharedLibLoader(FRAMEWORK("CoreServices")) {}

    void loadSymbols() override {
        fetch(SetComponentInstanceStorage, entry("SetComponentInstanceStorage"));
        fetch(GetComponentInstanceStorage, entry("GetComponentInstanceStorage"));
        fetch(GetComponentInfo, entry("GetComponentInfo"));
    }
};

class AudioUnitLoader final : public SharedLibLoader {
public:
    AudioUnitLoader() : SharedLibLoader(FRAMEWORK("AudioUnit")) {}

    void loadSymbols() override {
        fetch(AudioUnitGetProperty, entry("AudioUnitGetProperty"));
        fetch(AudioUnitRender, entry("AudioUnitRender"));
    }
};

class AudioToolboxLoader final : public SharedLibLoader {
public:
    AudioToolboxLoader() : SharedLibLoader(FRAMEWORK("AudioToolbox")) {}

    void loadSymbols() override { fetch(AUEventListenerNotify, entry("AUEventListenerNotify")); }
};

#undef FRAMEWORK

constinit CoreFoundationLoader* coreFoundationLoader = nullptr;
constinit CoreServicesLoader* coreServicesLoader = nullptr;
constinit AudioUnitLoader* audioUnitLoader = nullptr;
constinit AudioToolboxLoader* audioToolboxLoader = nullptr;

} // namespace

void acquireCoreFoundationFunctions() {
    acquire(coreFoundationLoader);
}

void acquireCoreServicesFunctions() {
    acquire(coreServicesLoader);
}

void acquireAudioUnitFunctions() {
    acquire(audioUnitLoader);
}

void acquireAudioToolboxFunctions() {
    acquire(audioToolboxLoader);
}

} // namespace zarvo::macos
