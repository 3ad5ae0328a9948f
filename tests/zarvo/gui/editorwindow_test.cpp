#include "support/waiting.h"
#include "zarvo/gui/editorwindow.h"

#include <gtest/gtest.h>

#include <latch>
#include <mutex>
#include <vector>

namespace zarvo {
namespace {

constexpr Size small{40, 30}, large{80, 60}, larger{120, 90};

/// A window that runs threads of its own, as on Linux, so that a resize request goes out by courier. It
/// notes the sizes that it is given.
class ThreadedWindow final : public IWindow {
public:
    explicit ThreadedWindow(std::vector<Size>& given, std::mutex& mutex) : given_(given), mutex_(mutex) {}

    void waitEventAndDispatch() override {}
    bool terminated() const override { return false; }
    std::uint32_t getTimeMs() const override { return 0; }
    void* systemHandle() const override { return nullptr; }
    bool requestResize(int width, int height, bool) override {
        const std::lock_guard lock(mutex_);
        given_.push_back({width, height});
        return true;
    }
    bool runsOwnThreads() const override { return true; }

private:
    std::vector<Size>& given_;
    std::mutex& mutex_;
};

/// A plug-in instance as a format client keeps it: the host's last release destroys it, unless a hold is
/// still out. Its host refuses every size, after `answer` has had its say.
class Instance final : public IClient {
public:
    static Instance* make() { return mallocNew<Instance>().release(); }

    bool requestResize(int width, int height) override {
        const int inside = ++inside_;
        maxInside = std::max(maxInside.load(), inside);
        {
            const std::lock_guard lock(mutex_);
            asked_.push_back({width, height});
        }
        answer();
        --inside_;
        return false;
    }
    bool notifyResized() override { return false; }
    DAW getDAW() override { return DAW::unknown; }
    PluginFormat getPluginFormat() override { return PluginFormat::vst3; }
    Hold hold() override {
        ++holders_;
        return {this, [](Instance* instance) { instance->letGo(); }};
    }

    void letGo() {
        if (--holders_ == 0)
            DestroyFree{}(this);
    }
    std::vector<Size> sizesAsked() {
        const std::lock_guard lock(mutex_);
        return asked_;
    }

    std::function<void()> answer = [] {};
    std::atomic<int> maxInside = 0;

    Instance() = default;
    ~Instance() { gone = true; }
    static inline std::atomic<bool> gone = false;

private:
    std::atomic<int> holders_ = 1, inside_ = 0;
    std::mutex mutex_;
    std::vector<Size> asked_;
};

/// The host's UI thread, played by the test, which acts while a courier stands between taking what it
/// needs and calling the host, as if pre-empted there.
struct Preemption {
    std::latch errandTaken{1}, hostDone{1};

    static inline Preemption* current = nullptr;

    Preemption() {
        current = this;
        EditorWindow::beforeCallingHost = [] {
            if (Preemption* p = std::exchange(current, nullptr)) {
                p->errandTaken.count_down();
                p->hostDone.wait();
            }
        };
    }
    ~Preemption() { EditorWindow::beforeCallingHost = nullptr; }
};

class EditorWindowTest : public testing::Test {
protected:
    Owned<IWindow> window() { return mallocNew<ThreadedWindow>(given_, mutex_); }
    std::vector<Size> given() {
        const std::lock_guard lock(mutex_);
        return given_;
    }

    std::shared_ptr<EditorWindow> editor = std::make_shared<EditorWindow>(small);

private:
    std::mutex mutex_;
    std::vector<Size> given_;
};

TEST_F(EditorWindowTest, ACourierHoldsTheInstanceThatTheHostLetsGoOfMeanwhile) {
    Instance::gone = false;
    Instance* instance = Instance::make();
    editor->open(window(), instance);
    Preemption preemption;
    EXPECT_TRUE(editor->requestResize(large));
    preemption.errandTaken.wait();
    editor->close();
    instance->letGo();
    EXPECT_FALSE(Instance::gone) << "destroyed while a courier was on its way to it";
    preemption.hostDone.count_down();
    EXPECT_TRUE(support::waitUntil([] { return Instance::gone.load(); }));
    EXPECT_TRUE(given().empty()) << "the closed window was resized";
}

TEST_F(EditorWindowTest, OneCourierServesEachOpeningInTurnAndAnAnswerGoesOnlyToItsOwn) {
    Instance* instance = Instance::make();
    std::latch first{1}, reopened{1};
    instance->answer = [&] {
        if (instance->sizesAsked().size() == 1) {
            first.count_down();
            reopened.wait();
        }
    };
    editor->open(window(), instance);
    EXPECT_TRUE(editor->requestResize(large));
    first.wait();
    editor->close();
    editor->open(window(), instance);
    EXPECT_TRUE(editor->requestResize(larger));
    reopened.count_down();

    EXPECT_TRUE(support::waitUntil([&] { return !given().empty(); }));
    EXPECT_EQ(instance->sizesAsked(), (std::vector{large, larger}));
    EXPECT_EQ(instance->maxInside, 1) << "two couriers called the host at once";
    // The host refused each, so the editor resized its window itself, but only the one asked for.
    EXPECT_EQ(given(), std::vector{larger});
    editor->close();
    instance->letGo();
}

} // namespace
} // namespace zarvo
