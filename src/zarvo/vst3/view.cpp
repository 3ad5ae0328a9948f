#include "zarvo/vst3/view.h"

namespace zarvo::vst3 {
namespace {

constexpr GraphicsBackend nativeBackend = followsCOM ? GraphicsBackend::win32 : GraphicsBackend::x11;

/// These hosts read the size while they handle a resize request, and expect to find the new one.
bool wantsDesiredSize(DAW daw) {
    return daw == DAW::cubase || daw == DAW::digitalPerformer;
}

} // namespace

ZarvoView::ZarvoView(Ref<FUnknown> instance, SharedEditor& shared)
    : instance_(std::move(instance)), shared_(shared) {}

ZarvoView::~ZarvoView() {
    ZarvoView::removed();
}

tresult ZarvoView::isPlatformTypeSupported(const char* type) {
    return toResult(type && std::string_view(type) == kNativePlatformType);
}

tresult ZarvoView::attached(void* parent, const char* type) {
    if (isPlatformTypeSupported(type) != kResultTrue)
        return kResultFalse;
    if (shared_.attachedView)
        closeWindow();
    // Before the window opens, as its threads may ask the host for something at once.
    shared_.host.joinUIThread(this);
    withEditor([&](IGraphics& editor) {
        if (editor.openUI(parent, nullptr, &shared_.client, nativeBackend))
            shared_.attachedView = this;
    });
    if (shared_.attachedView != this)
        shared_.host.leaveUIThread();
    return toResult(shared_.attachedView == this);
}

// The calls that the closing window left waiting still reach the host, so that no gesture stays open.
tresult ZarvoView::removed() {
    shared_.host.forgetFrameOf(this);
    if (shared_.attachedView == this) {
        closeWindow();
        shared_.host.leaveUIThread();
    }
    return kResultOk;
}

// Closing waits for the window's threads, and one of them may be on its way into `onSize` through a resize
// request. So the lock is not held meanwhile; `isClosing` turns such callers away.
void ZarvoView::closeWindow() {
    withEditor([&](IGraphics&) { shared_.isClosing = true; });
    shared_.client.graphics()->closeUI();
    const ScopedLock lock(shared_.mutex);
    shared_.isClosing = false;
    shared_.attachedView = nullptr;
}

tresult ZarvoView::setFrame(IPlugFrame* frame) {
    shared_.host.setFrame(frame, this);
    if (frame && shared_.attachedView == this) // a host that frames the view only once it is attached
        shared_.host.joinUIThread(this);
    return kResultOk;
}

tresult ZarvoView::getSize(ViewRect* size) {
    const auto measure = [&](IGraphics& editor) {
        *size = {};
        if (wantsDesiredSize(shared_.host.getDAW()))
            editor.getDesiredGUISize(size->right, size->bottom);
        else
            editor.getGUISize(size->right, size->bottom);
    };
    return toResult(size && withEditor(measure));
}

tresult ZarvoView::onSize(ViewRect* size) {
    const auto resize = [&](IGraphics& editor) { editor.nativeWindowResize(size->width(), size->height()); };
    return toResult(size && withEditor(resize));
}

tresult ZarvoView::canResize() {
    bool isResizeable = false;
    withEditor([&](IGraphics& editor) { isResizeable = editor.isResizeable(); });
    return toResult(isResizeable);
}

tresult ZarvoView::checkSizeConstraint(ViewRect* size) {
    const auto constrain = [&](IGraphics& editor) {
        int width = size->width(), height = size->height();
        // In this host only the editor's own corner resizes it.
        if (shared_.host.getDAW() == DAW::reaper)
            editor.getGUISize(width, height);
        else
            editor.getNearestValidSize(width, height);
        size->right = size->left + width;
        size->bottom = size->top + height;
    };
    return toResult(size && withEditor(constrain));
}

bool ZarvoView::withEditor(FunctionRef<void(IGraphics&)> use) {
    const ScopedLock lock(shared_.mutex);
    IGraphics* editor = shared_.isClosing ? nullptr : shared_.client.createGraphicsLazily();
    if (editor)
        use(*editor);
    return editor != nullptr;
}

} // namespace zarvo::vst3
