/*
 * Declares by hand the CoreFoundation, CoreServices, AudioUnit and AudioToolbox types and entries
 * that a format would use, so that no framework header is needed. The functions are global
 * pointers, filled at run time by the acquire function of their framework; that function must run
 * before the first call through them. CoreFoundation objects are bare pointers here, so the
 * compiler catches few mix-ups between them, and ownership rests on the Create, Copy and Get
 * naming rule.
 */
#pragma once

// Loaders of the frameworks that a Core Audio or component-based format would need. The product creates
// none of them; they are here so that such a format finds them in place, with the same rules as the
// window's loaders: opened once on the main thread, kept for the life of the process, and a missing
// library or entry ends it.

#include "zarvo/macos/objc.h"

#include <cstdint>

namespace zarvo::macos {

using CFTypeRef = const void*;
using CFAllocatorRef = const void*;
using CFStringRef = const void*;
using CFArrayRef = const void*;
using CFMutableArrayRef = void*;
using CFBundleRef = void*;
using CFURLRef = const void*;
using CFDataRef = const void*;
using CFDictionaryRef = const void*;
using CFMutableDictionaryRef = void*;
using CFNumberRef = const void*;
using CFIndex = long;
using CFHashCode = unsigned long;
using Boolean = unsigned char;
using OSStatus = std::int32_t;
using OSErr = std::int16_t;

using CFRetainCallBack = CFTypeRef (*)(CFAllocatorRef, CFTypeRef);
using CFReleaseCallBack = void (*)(CFAllocatorRef, CFTypeRef);
using CFCopyDescriptionCallBack = CFStringRef (*)(CFTypeRef);
using CFEqualCallBack = Boolean (*)(CFTypeRef, CFTypeRef);
using CFHashCallBack = CFHashCode (*)(CFTypeRef);

// CoreFoundation reads this through a pointer, so the order and width of the fields must stay as
// the framework lays them out.
struct CFArrayCallBacks {
    CFIndex version;
    CFRetainCallBack retain;
    CFReleaseCallBack release;
    CFCopyDescriptionCallBack copyDescription;
    CFEqualCallBack equal;
};

// Keys that `equal` calls the same must get the same `hash`, or lookups miss them.
struct CFDictionaryKeyCallBacks {
    CFIndex version;
    CFRetainCallBack retain;
    CFReleaseCallBack release;
    CFCopyDescriptionCallBack copyDescription;
    CFEqualCallBack equal;
    CFHashCallBack hash;
};

using CFDictionaryValueCallBacks = CFArrayCallBacks;

// Comes before any use of the CF pointers or of the kCFType tables below.
void acquireCoreFoundationFunctions();
void acquireCoreServicesFunctions();
void acquireAudioUnitFunctions();
void acquireAudioToolboxFunctions();

/// The callbacks that the CoreFoundation loader puts in its tables: they retain and release through it.
CFTypeRef myRetainCallBack(CFAllocatorRef allocator, CFTypeRef value);
// CFRetain and CFRelease take the value alone, while a table's callbacks get the allocator first;
// hence these two adapters.
void myReleaseCallBack(CFAllocatorRef allocator, CFTypeRef value);

// CoreFoundation.
extern CFTypeRef (*CFRetain)(CFTypeRef);
// Balances a CFRetain, or the ownership that a Create or Copy function hands over. What a Get
// function returns is borrowed and must not be released. Null is not allowed.
extern void (*CFRelease)(CFTypeRef);
extern Boolean (*CFEqual)(CFTypeRef, CFTypeRef);
extern CFHashCode (*CFHash)(CFTypeRef);
extern CFStringRef (*CFCopyDescription)(CFTypeRef);
// Without callbacks the array holds bare pointers and retains nothing, so its values must then
// outlive it.
extern CFArrayRef (*CFArrayCreate)(CFAllocatorRef, const void** values, CFIndex count,
                                   const CFArrayCallBacks*);
extern CFMutableArrayRef (*CFArrayCreateMutable)(CFAllocatorRef, CFIndex capacity, const CFArrayCallBacks*);
extern void (*CFArrayAppendValue)(CFMutableArrayRef, const void* value);
extern void* (*CFAllocatorAllocate)(CFAllocatorRef, CFIndex size, unsigned long hint);
extern void (*CFAllocatorDeallocate)(CFAllocatorRef, void* block);
extern CFBundleRef (*CFBundleGetMainBundle)();
// Null when no such bundle is known to the process.
extern CFBundleRef (*CFBundleGetBundleWithIdentifier)(CFStringRef);
extern CFURLRef (*CFBundleCopyBundleURL)(CFBundleRef);
extern CFURLRef (*CFBundleCopyResourcesDirectoryURL)(CFBundleRef);
// `size` is the room in bytes; the answer is false when the path does not fit.
extern Boolean (*CFURLGetFileSystemRepresentation)(CFURLRef, Boolean resolveAgainstBase, std::uint8_t* buffer,
                                                   CFIndex size);
extern CFStringRef (*CFStringCreateWithCString)(CFAllocatorRef, const char*, std::uint32_t encoding);
// Counts UTF-16 units, not bytes. In UTF-8 a unit takes up to 3 bytes, so a string of 10 units
// needs a buffer of 31 with its final zero.
extern CFIndex (*CFStringGetLength)(CFStringRef);
// `size` includes the final zero. On false the buffer holds no usable string.
extern Boolean (*CFStringGetCString)(CFStringRef, char* buffer, CFIndex size, std::uint32_t encoding);
extern CFStringRef (*CFStringCreateCopy)(CFAllocatorRef, CFStringRef);
extern CFIndex (*CFStringCompare)(CFStringRef, CFStringRef, unsigned long options);
extern CFStringRef (*CFStringCreateWithFormat)(CFAllocatorRef, CFDictionaryRef options, CFStringRef format,
                                               ...);
extern CFDataRef (*CFDataCreate)(CFAllocatorRef, const std::uint8_t* bytes, CFIndex length);
extern CFIndex (*CFDataGetLength)(CFDataRef);
// The bytes belong to the data object and last no longer than it does.
extern const std::uint8_t* (*CFDataGetBytePtr)(CFDataRef);
extern CFMutableDictionaryRef (*CFDictionaryCreateMutable)(CFAllocatorRef, CFIndex capacity,
                                                           const CFDictionaryKeyCallBacks*,
                                                           const CFDictionaryValueCallBacks*);
// Borrowed from the dictionary. Null can mean a missing key or a stored null.
extern const void* (*CFDictionaryGetValue)(CFDictionaryRef, const void* key);
extern void (*CFDictionarySetValue)(CFMutableDictionaryRef, const void* key, const void* value);
// `type` must name the width of the number that `value` points to, since that many bytes are read.
extern CFNumberRef (*CFNumberCreate)(CFAllocatorRef, CFIndex type, const void* value);
extern Boolean (*CFNumberGetValue)(CFNumberRef, CFIndex type, void* value);

extern CFArrayCallBacks kCFTypeArrayCallBacks;
extern CFDictionaryKeyCallBacks kCFTypeDictionaryKeyCallBacks;
extern CFDictionaryValueCallBacks kCFTypeDictionaryValueCallBacks;

// CoreServices, AudioUnit and AudioToolbox.
extern void (*SetComponentInstanceStorage)(void* instance, void** storage);
extern void** (*GetComponentInstanceStorage)(void* instance);
extern OSErr (*GetComponentInfo)(void* component, void* description, void** name, void** info, void** icon);
// `size` goes in as the room at `data` and comes back as the bytes written.
extern OSStatus (*AudioUnitGetProperty)(void* unit, std::uint32_t id, std::uint32_t scope,
                                        std::uint32_t element, void* data, std::uint32_t* size);
extern OSStatus (*AudioUnitRender)(void* unit, std::uint32_t* flags, const void* timeStamp, std::uint32_t bus,
                                   std::uint32_t frames, void* buffers);
extern OSStatus (*AUEventListenerNotify)(void* sendingListener, void* sendingObject, const void* event);

} // namespace zarvo::macos
