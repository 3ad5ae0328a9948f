// A library that can ask to be kept, as the plug-in does.

#include "zarvo/core/library.h"

extern "C" __attribute__((visibility("default"))) void keepMe() {
    zarvo::keepLibraryLoaded();
}
