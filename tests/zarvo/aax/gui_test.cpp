// The GUI object around a probe client's editor, which has no window.

#include "probeentry.h"
#include "standin.h"
#include "zarvo/aax/acf.h"
#include "zarvo/aax/client.h"
#include "zarvo/aax/describe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace zarvo::aax {
namespace {

using namespace std::chrono_literals;

// Negative, so it can't be mistaken for a real view size, and different in each direction so that
// a swap shows.
constexpr AAX_Point untouched{.vert = -1, .horz = -2};

bool isUntouched(AAX_Point size) {
    return size.vert == untouched.vert && size.horz == untouched.horz;
}

/// An instance with its GUI object, initialised as a host does before it opens a window.
class GUI : public testing::Test {
protected:
    GUI() : instance(host, CreateAAXClient, StaticRenderAudio, 2, 2), client(ProbeClient::latest) {
        gui.get()->Initialize(static_cast<standin::IACFControllerV1*>(&instance.controller()));
    }

    // Asks the client each time, since there is no editor until a view is first opened.
    ProbeEditor* editor() const { return client->editor(); }

    // Asking for the size succeeds without a view too; the value passed in then stays as it was.
    AAX_Point viewSize() {
        AAX_Point size = untouched;
        EXPECT_EQ(gui->GetViewSize(&size), AAX_SUCCESS);
        return size;
    }

    /// A host's window, which the host keeps for as long as it likes.
    standin::ViewContainer* newContainer(void* view) {
        containers.push_back(new standin::ViewContainer(host, view));
        return containers.back();
    }

    // The GUI goes first, while its container and the instance still exist, because its last
    // release closes the view. Only then does the fixture give up its own references to the
    // containers.
    ~GUI() override {
        gui.reset();
        for (standin::ViewContainer* container : containers)
            container->Release();
    }

    standin::Host host;
    standin::Instance instance;
    ProbeClient* client;
    standin::Ref<AAX_IACFEffectGUI> gui{CreateAAXEffectGUI(), IID_IAAXEffectGUIV1};
    std::vector<standin::ViewContainer*> containers;
    int windowA = 0, windowB = 0;
    int closings = 0;
};

// A null container closes the view but keeps the editor object, so opening a second window must
// attach the same editor to the new parent.
TEST_F(GUI, OpensTheEditorInTheHostsViewAndReusesItAfterClosing) {
    EXPECT_TRUE(isUntouched(viewSize())) << "before the first view";
    gui->SetViewContainer(newContainer(&windowA));
    ASSERT_NE(editor(), nullptr);
    ProbeEditor* first = editor();
    EXPECT_EQ(editor()->parent, &windowA);
    const AAX_Point size = viewSize();
    EXPECT_EQ(size.horz, 400.0f);
    EXPECT_EQ(size.vert, 300.0f);

    gui->SetViewContainer(nullptr);
    EXPECT_EQ(editor()->parent, nullptr);
    EXPECT_TRUE(isUntouched(viewSize())) << "after the view";
    gui->SetViewContainer(newContainer(&windowB));
    EXPECT_EQ(editor(), first);
    EXPECT_EQ(editor()->parent, &windowB);
}

// Another thread holds the editor for 50 ms while the size is asked for. The call must still
// answer with 400 by 300, and must leave the flag free afterwards.
TEST_F(GUI, ReportsTheSizeWhileTheAudioThreadHoldsTheEditorAndGivesTheFlagBack) {
    gui->SetViewContainer(newContainer(&windowA));
    std::atomic<bool> held = false;
    std::thread audio([&] {
        ASSERT_NE(client->graphicsAcquire(), nullptr);
        held = true;
        std::this_thread::sleep_for(50ms);
        client->graphicsRelease();
    });
    // Waits until the other thread really has the editor; otherwise the size could be read before
    // there is any contention.
    while (!held) {
    }
    const AAX_Point size = viewSize();
    audio.join();
    EXPECT_EQ(size.horz, 400.0f);
    EXPECT_EQ(size.vert, 300.0f);
    IGraphics* editorAfter = client->graphicsAcquire();
    EXPECT_NE(editorAfter, nullptr) << "the flag was not given back";
    client->graphicsRelease();
}

TEST_F(GUI, ASecondContainerClosesTheFirstView) {
    gui->SetViewContainer(newContainer(&windowA));
    // The hook can be set only now, as the editor is created by the first view.
    editor()->whileClosing = [&] { ++closings; };
    gui->SetViewContainer(newContainer(&windowB)); // the editor fails the test when opened twice
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(editor()->parent, &windowB);
}

TEST_F(GUI, UninitializeClosesTheView) {
    gui->SetViewContainer(newContainer(&windowA));
    gui->Uninitialize();
    EXPECT_EQ(editor()->parent, nullptr);
    EXPECT_TRUE(isUntouched(viewSize()));
}

TEST_F(GUI, TheLastReleaseClosesTheViewAndLetsGoOfTheInstance) {
    // Counted while the GUI object already exists, so the expected drop of one is that object
    // going away. A reference left behind by the view would keep the count up.
    const std::uint32_t objects = activeObjects();
    gui->SetViewContainer(newContainer(&windowA));
    editor()->whileClosing = [&] { ++closings; };
    gui.reset();
    EXPECT_EQ(closings, 1);
    EXPECT_EQ(activeObjects(), objects - 1);
}

// Closing with nothing open is harmless. When the container offers neither view interface, the
// editor is still created but gets no parent, and resize requests are refused.
TEST_F(GUI, ClosesWithoutAViewAndIgnoresAContainerWithoutAView) {
    gui->SetViewContainer(nullptr);
    host.withheld.insert(IID_IAAXViewContainerV1);
    host.withheld.insert(IID_IAAXViewContainerV2);
    gui->SetViewContainer(newContainer(&windowA));
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->parent, nullptr);
    EXPECT_FALSE(client->requestResize(500, 400)) << "nobody can resize the view";
    gui->SetViewContainer(nullptr);
}

// The interface is withheld before a new GUI object is initialised, because the fixture's own
// object has already looked it up. Without the effect parameters there is no way to the client, so
// no editor is made.
TEST_F(GUI, AHostThatHidesTheEffectParametersGetsNoEditor) {
    host.withheld.insert(IID_IAAXEffectParametersV1);
    standin::Ref<AAX_IACFEffectGUI> lonely(CreateAAXEffectGUI(), IID_IAAXEffectGUIV1);
    lonely->Initialize(static_cast<standin::IACFControllerV1*>(&instance.controller()));
    lonely->SetViewContainer(newContainer(&windowA));
    AAX_Point size = untouched;
    EXPECT_EQ(lonely->GetViewSize(&size), AAX_SUCCESS);
    EXPECT_TRUE(isUntouched(size));
    EXPECT_EQ(editor(), nullptr);
    lonely->SetViewContainer(nullptr);
}

// Width arrives as horz and height as vert. Once the view is closed, there is no container left to
// ask and the request returns false.
TEST_F(GUI, AsksTheHostToResizeTheView) {
    standin::ViewContainer* container = newContainer(&windowA);
    gui->SetViewContainer(container);
    EXPECT_TRUE(client->requestResize(500, 400));
    ASSERT_EQ(container->sizesAsked.size(), 1u);
    EXPECT_EQ(container->sizesAsked[0].horz, 500.0f);
    EXPECT_EQ(container->sizesAsked[0].vert, 400.0f);
    gui->SetViewContainer(nullptr);
    EXPECT_FALSE(client->requestResize(500, 400));
}

TEST_F(GUI, AnswersTheRestAsAnEditorWithoutExtras) {
    EXPECT_EQ(gui->GetCustomLabel("0", nullptr), AAX_ERROR_NULL_OBJECT);
    EXPECT_EQ(gui->Draw(nullptr), AAX_SUCCESS);
    EXPECT_EQ(gui->TimerWakeup(), AAX_SUCCESS);
    standin::Ref<AAX_IACFEffectGUI> orphan(CreateAAXEffectGUI(), IID_IAAXEffectGUIV1);
    EXPECT_EQ(orphan->Initialize(nullptr), AAX_ERROR_NOT_INITIALIZED);
}

// One edit by the user must reach the host as touch, set and release in that order, with the
// parameter's ID and its normalized value.
TEST_F(GUI, TheEditorsGesturesBecomeAutomationRequests) {
    gui->SetViewContainer(newContainer(&windowA));
    Parameter& level = client->param(0);
    level.beginParamEdit();
    level.setFromGUINormalized(0.5);
    level.endParamEdit();
    EXPECT_EQ(instance.controller().automation,
              (std::vector<std::string>{"touch 0", "set 0 0.5000", "release 0"}));
}

} // namespace
} // namespace zarvo::aax
