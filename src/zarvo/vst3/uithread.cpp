#include "zarvo/vst3/uithread.h"

#include "zarvo/vst3/wakesignal.h"

namespace zarvo::vst3 {
namespace {

/// Only for a host that watches no descriptor: how late a call may then be made.
constexpr TimerInterval fallbackIntervalMs = 10;

} // namespace

/// What the run loop calls, on the UI thread alone but for `ring`. The host holds it without a reference,
/// so it lives until its registration is gone, and the calls it serves may leave before that.
class UIThreadCalls::Doorbell final : public Object<IEventHandler, ITimerHandler> {
public:
    Doorbell(UIThreadCalls& calls, Ref<IRunLoop> loop) : calls_(&calls), loop_(std::move(loop)) {}
    ~Doorbell() override { unregister(); }

    /// False when the run loop takes neither the descriptor nor a timer.
    bool hang() {
        if (signal_.descriptor() >= 0 && loop_->registerEventHandler(this, signal_.descriptor()) == kResultOk)
            hung_ = Hung::byDescriptor;
        else if (loop_->registerTimer(this, fallbackIntervalMs) == kResultOk)
            hung_ = Hung::byTimer;
        return hung_ != Hung::no;
    }

    /// Any thread.
    void ring() { signal_.raise(); }

    /// Serves no calls from now on, and leaves the run loop unless the host is calling it: a host walks
    /// its list of handlers meanwhile, which must not change under it. False when it is still there.
    bool takeDown() {
        calls_ = nullptr;
        if (!isAnswering_)
            unregister();
        return hung_ == Hung::no;
    }

    void onFDIsSet(FileDescriptor) override {
        signal_.clear();
        answer();
    }
    void onTimer() override { answer(); }

private:
    enum class Hung { no, byDescriptor, byTimer };

    void answer() {
        const Ref<Doorbell> keep = share(this); // a call may have the editor removed, and this let go
        isAnswering_ = true;
        if (calls_)
            calls_->deliver();
        isAnswering_ = false;
    }

    void unregister() {
        if (hung_ == Hung::byDescriptor)
            loop_->unregisterEventHandler(this);
        else if (hung_ == Hung::byTimer)
            loop_->unregisterTimer(this);
        hung_ = Hung::no;
    }

    UIThreadCalls* calls_;
    Ref<IRunLoop> loop_;
    WakeSignal signal_;
    Hung hung_ = Hung::no;
    bool isAnswering_ = false;
};

void UIThreadCalls::join(Ref<IRunLoop> loop) {
    leave();
    if (!loop)
        return;
    Ref<Doorbell> doorbell = makeObject<Doorbell>(*this, std::move(loop));
    if (!doorbell->hang())
        return;
    const ScopedLock lock(mutex_);
    doorbell_ = std::move(doorbell);
    uiThread_ = std::this_thread::get_id();
}

UIThreadCalls::UIThreadCalls() = default;

UIThreadCalls::~UIThreadCalls() {
    leave();
    // The host is calling the doorbell: it is left to the host, inert, as the host holds no reference.
    if (retired_)
        (void)retired_.release();
}

void UIThreadCalls::leave() {
    deliver();
    Ref<Doorbell> doorbell;
    {
        const ScopedLock lock(mutex_);
        doorbell = std::move(doorbell_);
    }
    deliver(); // what was queued meanwhile
    if (retired_ && retired_->takeDown())
        retired_.reset();
    if (doorbell && !doorbell->takeDown()) {
        if (retired_) // both in the host's hands: the older is left to it
            (void)retired_.release();
        retired_ = std::move(doorbell);
    }
}

void UIThreadCalls::make(Call call) {
    {
        const ScopedLock lock(mutex_);
        if (doorbell_ && std::this_thread::get_id() != uiThread_) {
            waiting_.push_back(std::move(call));
            doorbell_->ring();
            return;
        }
    }
    deliver();
    call();
}

bool UIThreadCalls::post(Call call) {
    const ScopedLock lock(mutex_);
    if (!doorbell_)
        return false;
    waiting_.push_back(std::move(call));
    doorbell_->ring();
    return true;
}

void UIThreadCalls::deliver() {
    for (;;) {
        Call call;
        {
            const ScopedLock lock(mutex_);
            if (waiting_.empty())
                return;
            call = std::move(waiting_.front());
            waiting_.pop_front();
        }
        call();
    }
}

} // namespace zarvo::vst3
