#pragma once

// The editor's place in the host's window. Main thread; sizes are in pixels.

#include "zarvo/vst3/abi/base.h"

namespace zarvo::vst3 {

/// The kind of parent window that hosts on this system hand out.
constexpr const char* kNativePlatformType = followsCOM ? "HWND" : "X11EmbedWindowID";
constexpr const char* kEditorView = "editor";

struct ViewRect {
    int32 left, top, right, bottom;

    int32 width() const { return right - left; }
    int32 height() const { return bottom - top; }
};

struct IPlugView;

struct IPlugFrame : FUnknown {
    using Base = FUnknown;
    static constexpr TUID iid = interfaceID(0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3);

    /// A host that agrees calls the view's `onSize`, often before it returns.
    virtual tresult resizeView(IPlugView* view, ViewRect* size) = 0;
};

struct IPlugView : FUnknown {
    using Base = FUnknown;
    static constexpr TUID iid = interfaceID(0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29);

    virtual tresult isPlatformTypeSupported(const char* type) = 0;
    virtual tresult attached(void* parent, const char* type) = 0;
    virtual tresult removed() = 0;
    virtual tresult onWheel(float distance) = 0;
    virtual tresult onKeyDown(char16_t key, int16 keyCode, int16 modifiers) = 0;
    virtual tresult onKeyUp(char16_t key, int16 keyCode, int16 modifiers) = 0;
    virtual tresult getSize(ViewRect* size) = 0;
    virtual tresult onSize(ViewRect* size) = 0;
    virtual tresult onFocus(TBool state) = 0;
    virtual tresult setFrame(IPlugFrame* frame) = 0;
    virtual tresult canResize() = 0;
    virtual tresult checkSizeConstraint(ViewRect* size) = 0;
};

} // namespace zarvo::vst3
