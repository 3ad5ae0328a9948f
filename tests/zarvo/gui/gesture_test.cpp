// What the user's hand leaves behind when the editor closes under it.

#include "support/editorrig.h"
#include "support/recordinghost.h"
#include "zarvo/client/smallclient.h"
#include "zarvo/pbrwidgets/knob.h"

#include <gtest/gtest.h>

namespace zarvo {
namespace {

/// A knob whose face is left out.
struct Knob : UIKnob {
    using UIKnob::UIKnob;
    void drawKnob(ImageRef<RGBA>, ImageRef<L16>, ImageRef<RGBA>, std::span<const Box>) override {}
};

TEST(Gesture, ClosingTheEditorDuringADragHandsTheParameterBackToTheHost) {
    SmallClient client;
    support::RecordingHost host;
    client.setHostCommand(&host);
    auto& drive = client.param<FloatParameter>(0);
    support::PlainEditor editor(Size{100, 100});
    editor.add<Knob>({10, 10, 90, 90}, drive);

    for (const bool reopen : {false, true}) {
        SCOPED_TRACE(reopen ? "closed and opened again" : "closed");
        {
            support::EditorRig rig(editor);
            rig.press(50, 50);
            rig.moveMouse(50, 30);
            EXPECT_EQ(host.takeCalls().substr(0, 2), "bp");
            if (reopen)
                editor.closeUI();
        } // the rig closes the editor with the button still down
        EXPECT_EQ(host.takeCalls(), "e");
        drive.setFromHost(0.125);
        EXPECT_EQ(drive.getNormalized(), 0.125);
    }
}

} // namespace
} // namespace zarvo
