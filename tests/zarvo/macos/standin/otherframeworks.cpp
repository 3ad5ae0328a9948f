// The frameworks that no part of the product loads, each with the entries its loader fetches. Only the
// CoreFoundation calls that the loader's callbacks make do anything: they count.

#define EXPORTED extern "C" [[gnu::visibility("default")]]
// The body is empty and gives no value back, so an entry made here serves only to be found by
// name. Nothing may rely on a result from one.
#define ENTRY(name)                                                                                          \
    EXPORTED void name() {}

#if defined(STANDIN_CoreFoundation)
extern "C" {
// Unmangled, so that dlsym finds both counters by their plain names. They only ever go up: compare
// the values before and after a step.
[[gnu::visibility("default")]] int standinRetains = 0;
[[gnu::visibility("default")]] int standinReleases = 0;
}
// Hands its argument back as the system's does, so a caller can go on with the result. Null is
// counted like any other value.
EXPORTED const void* CFRetain(const void* value) {
    ++standinRetains;
    return value;
}
// Nothing is freed and the pointer is never followed, so a test may pass any address.
EXPORTED void CFRelease(const void*) {
    ++standinReleases;
}
// Goes by the address alone and wraps on overflow: 0x10 gives 0x1F0.
EXPORTED unsigned long CFHash(const void* value) {
    return reinterpret_cast<unsigned long>(value) * 31;
}
ENTRY(CFEqual)
ENTRY(CFCopyDescription)
ENTRY(CFArrayCreate)
ENTRY(CFArrayCreateMutable)
ENTRY(CFArrayAppendValue)
ENTRY(CFAllocatorAllocate)
ENTRY(CFAllocatorDeallocate)
ENTRY(CFBundleGetMainBundle)
ENTRY(CFBundleGetBundleWithIdentifier)
ENTRY(CFBundleCopyBundleURL)
ENTRY(CFBundleCopyResourcesDirectoryURL)
ENTRY(CFURLGetFileSystemRepresentation)
ENTRY(CFStringCreateWithCString)
ENTRY(CFStringGetLength)
ENTRY(CFStringGetCString)
ENTRY(CFStringCreateCopy)
ENTRY(CFStringCompare)
ENTRY(CFStringCreateWithFormat)
ENTRY(CFDataCreate)
ENTRY(CFDataGetLength)
ENTRY(CFDataGetBytePtr)
ENTRY(CFDictionaryCreateMutable)
ENTRY(CFDictionaryGetValue)
ENTRY(CFDictionarySetValue)
ENTRY(CFNumberCreate)
ENTRY(CFNumberGetValue)
#elif defined(STANDIN_CoreServices)
ENTRY(SetComponentInstanceStorage)
ENTRY(GetComponentInstanceStorage)
ENTRY(GetComponentInfo)
#elif defined(STANDIN_AudioUnit)
ENTRY(AudioUnitGetProperty)
ENTRY(AudioUnitRender)
#elif defined(STANDIN_AudioToolbox)
ENTRY(AUEventListenerNotify)
#endif
