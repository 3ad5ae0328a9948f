// The least that a plug-in library with a window can be.

#include "support/plaineditor.h"

#define EXPORTED extern "C" [[gnu::visibility("default")]]

EXPORTED void* openEditor(void* parent) {
    auto editor = std::make_unique<support::PlainEditor>(zarvo::Size{64, 64});
    return editor->openUI(parent, nullptr, nullptr, zarvo::GraphicsBackend::x11) ? editor.release() : nullptr;
}

EXPORTED void closeEditor(void* editor) {
    delete static_cast<support::PlainEditor*>(editor);
}
