/*
 * Passes the client's requests on to the host and keeps the handler, frame and context run loop
 * that serve them, which are exchanged under `mutex_`. A request takes its own references under
 * that lock and calls the host after releasing it. Parameter gestures and value changes go through
 * `calls_`, tied to a run loop by `joinUIThread`; the latency notice and the resize call the host
 * directly.
 */
#include "zarvo/vst3/hostcommand.h"

#include "zarvo/vst3/abi/text.h"

namespace zarvo::vst3 {
namespace {

// Works by UTF-16 unit, so an accented letter becomes one '?' and a surrogate pair becomes two.
std::string asciiOf(std::u16string_view name) {
    std::string ascii;
    for (const char16_t unit : name)
        ascii += unit > u'~' ? '?' : char(unit);
    return ascii;
}

} // namespace

void VST3HostCommand::setHostApplication(FUnknown* context) {
    application_ = query<IHostApplication>(context);
    // Declared outside the locked block: after the swap it holds the previous run loop, whose
    // reference is thus dropped only once the lock is released.
    Ref<IRunLoop> loop = query<IRunLoop>(context);
    {
        const ScopedLock lock(mutex_);
        std::swap(contextRunLoop_, loop);
    }
    if (String128 name{}; application_ && application_->getName(name) == kResultOk)
        daw_ = identifyDAW(asciiOf(boundedText(name)));
}

void VST3HostCommand::setComponentHandler(IComponentHandler* handler) {
    const ScopedLock lock(mutex_);
    if (handler != handler_.get())
        handler_ = share(handler);
}

void VST3HostCommand::setFrame(IPlugFrame* frame, IPlugView* view) {
    const ScopedLock lock(mutex_);
    framing_ = {frame, view};
}

void VST3HostCommand::forgetFrameOf(const IPlugView* view) {
    const ScopedLock lock(mutex_);
    if (framing_.view == view)
        framing_ = {};
}

void VST3HostCommand::joinUIThread(const IPlugView* view) {
    auto [frame, framed] = framing();
    // A frame given to another view does not count; the context's run loop then takes its place.
    Ref<IRunLoop> loop = frame && framed.get() == view ? query<IRunLoop>(frame.get()) : nullptr;
    if (!loop) {
        const ScopedLock lock(mutex_);
        loop = share(contextRunLoop_.get());
    }
    calls_.join(std::move(loop));
}

// The host may call back from inside a call, so these two hand out references and it is called without
// the lock.
Ref<IComponentHandler> VST3HostCommand::handler() {
    const ScopedLock lock(mutex_);
    return share(handler_.get());
}

std::pair<Ref<IPlugFrame>, Ref<IPlugView>> VST3HostCommand::framing() {
    const ScopedLock lock(mutex_);
    return {share(framing_.frame), share(framing_.view)};
}

Hold VST3HostCommand::hold() {
    // Balanced by the function in the returned `Hold`, which releases this same reference.
    owner_.addRef();
    return {&owner_, [](FUnknown* owner) { owner->release(); }};
}

void VST3HostCommand::announceLatencyChange() {
    if (const auto host = handler())
        host->restartComponent(IComponentHandler::kLatencyChanged);
}

// The host asks again for every value, as after a program change. Like the gestures this comes from the
// editor's threads.
void VST3HostCommand::paramValuesChanged() {
    calls_.make([this] {
        if (const auto host = handler())
            host->restartComponent(IComponentHandler::kParamValuesChanged);
    });
}

void VST3HostCommand::beginParamEdit(int paramIndex) {
    // The handler is looked up when the call runs, so one that had to wait reaches the handler set
    // by then, or does nothing if there is none.
    calls_.make([this, paramIndex] {
        if (const auto host = handler())
            host->beginEdit(paramIndex);
    });
}

void VST3HostCommand::paramAutomate(int paramIndex, float normalized) {
    calls_.make([this, paramIndex, normalized] {
        if (const auto host = handler())
            host->performEdit(paramIndex, normalized);
    });
}

void VST3HostCommand::endParamEdit(int paramIndex) {
    calls_.make([this, paramIndex] {
        if (const auto host = handler())
            host->endEdit(paramIndex);
    });
}

// With a run loop the editor asks on the UI thread, through `runOnUIThread`.
bool VST3HostCommand::requestResize(int width, int height) {
    const auto [frame, view] = framing();
    ViewRect size{0, 0, width, height};
    return frame && view && frame->resizeView(view.get(), &size) == kResultOk;
}

} // namespace zarvo::vst3
