// Every control for a parameter keeps one contract with the host: a drag is one edit gesture, Ctrl or Shift
// makes it finer, the reset gesture writes the default, and a change from the host shows.

#include "kestal/gui/condknob.h"
#include "kestal/gui/condslider.h"
#include "kestal/gui/condswitch.h"
#include "kestal/gui/powertoggle.h"
#include "kestal/gui/rawslider.h"
#include "kestal/gui/valuelabel.h"
#include "kestal/gui/xycontroller.h"
#include "support/editorrig.h"
#include "support/recordinghost.h"
#include "tarsin/fonts/fonts.h"
#include "zarvo/client/smallclient.h"
#include "zarvo/flatwidgets/flatknob.h"
#include "zarvo/flatwidgets/flatslider.h"
#include "zarvo/flatwidgets/flatswitch.h"
#include "zarvo/pbrwidgets/onoffswitch.h"
#include "zarvo/pbrwidgets/slider.h"
#include "zarvo/pbrwidgets/vectorknob.h"
#include "zarvo/widgets/painting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace kestal {
namespace {

using namespace zarvo;

// The box is given by its edges, so its centre is at 50, 50, which is where the tests press and
// click.
constexpr Box place{10, 10, 90, 90};
constexpr int middle = 50;
constexpr MouseState held{.leftButton = true}, heldFinely{.leftButton = true, .shift = true};

/// Eight frames of one colour each, from dark to light, so that every frame shows.
OwnedImage<RGBA> rampStrip(int frames) {
    OwnedImage<RGBA> strip(16, 16 * frames);
    for (int y = 0; y < strip.height; ++y) {
        // The integer division y / 16 gives the frame. Eight frames run 40, 68, 97 and so on up to
        // 240. At least two frames are needed, as one would divide by zero.
        const auto level = std::uint8_t(40 + 200 * (y / 16) / (frames - 1));
        strip.crop({0, y, 16, y + 1}).fill({level, level, level, 255});
    }
    return strip;
}

// Each test gets its own client, host log and editor, so no value or recorded call passes from one
// case to the next.
struct Rig {
    Rig() { client.setHostCommand(&host); }

    SmallClient client;
    support::RecordingHost host;
    // The type asked for must be that of the client's parameter with this index.
    FloatParameter& drive = client.param<FloatParameter>(0);
    FloatParameter& decay = client.param<FloatParameter>(1);
    BoolParameter& enabled = client.param<BoolParameter>(2);
    const Font font{tarsin::fonts::regular()};
    const OwnedImage<RGBA> strip = rampStrip(8);
    // The two pictures differ in their shades and their height, so a flipped switch looks
    // different.
    const OwnedImage<RGBA> onPicture = rampStrip(2), offPicture = rampStrip(3);
    support::PlainEditor editor{Size{100, 100}};
};

enum class Kind {
    drag,   ///< a drag moves the value, and a double click resets it
    toggle, ///< a click flips the value, and an Alt-click resets it
};

struct Case {
    const char* name;
    Kind kind;
    std::function<Parameter&(Rig&)> build; ///< places the widget and answers the parameter that it edits
    MouseState reset = {};                 ///< held with the reset gesture
};

template <class Widget>
auto dragging(auto... arguments) {
    // The arguments are captured by value because the lambda lives on in the table of cases. The
    // written return type is needed too: a deduced one would drop the reference and hand back a
    // copy of the parameter.
    return [=](Rig& rig) -> Parameter& {
        rig.editor.add<Widget>(place, rig.drive, arguments...);
        return rig.drive;
    };
}

// These cases run in both suites, the toggles below only in the first. An empty `reset` means a
// plain double click.
const std::vector<Case> dragCases = {
    {"slider", Kind::drag, dragging<UISlider>()},
    {"vector knob", Kind::drag, dragging<UIVectorKnob>()},
    {"conditional knob", Kind::drag, dragging<UICondKnob>()},
    {"conditional slider", Kind::drag, dragging<UICondSlider>()},
    {"raw slider", Kind::drag, dragging<UIRawSlider>()},
    {"filmstrip slider", Kind::drag,
     [](Rig& rig) -> Parameter& {
         rig.editor.add<UIFilmstripSlider>(place, rig.drive, rig.strip, 8);
         return rig.drive;
     }},
    {"filmstrip knob", Kind::drag,
     [](Rig& rig) -> Parameter& {
         rig.editor.add<UIFilmstripKnob>(place, rig.drive, rig.strip, 8);
         return rig.drive;
     }},
    {"value label", Kind::drag,
     [](Rig& rig) -> Parameter& {
         auto& label = rig.editor.add<UIValueLabel>(place, rig.font, rig.drive);
         // The label is asked to act as a slider, since the tests expect a drag to move its value.
         label.sliderBehaviour = true;
         label.color = {240, 240, 240, 100};
         return rig.drive;
     }},
    {"XY controller",
     Kind::drag,
     [](Rig& rig) -> Parameter& {
         // The drags here are vertical, so the parameter under test is the second one, which the
         // pad moves up and down.
         rig.editor.add<UIXYController>(place, rig.decay, rig.drive);
         return rig.drive;
     },
     {.alt = true}},
};

const std::vector<Case> toggleCases = {
    {"image switch",
     Kind::toggle,
     [](Rig& rig) -> Parameter& {
         rig.editor.add<UIImageSwitch>(place, rig.enabled, rig.onPicture, rig.offPicture);
         return rig.enabled;
     },
     {.alt = true}},
    {"on/off switch",
     Kind::toggle,
     [](Rig& rig) -> Parameter& {
         rig.editor.add<UIOnOffSwitch>(place, rig.enabled);
         return rig.enabled;
     },
     {.alt = true}},
    {"conditional switch",
     Kind::toggle,
     [](Rig& rig) -> Parameter& {
         rig.editor.add<UICondSwitch>(place, rig.enabled);
         return rig.enabled;
     },
     {.alt = true}},
    {"power toggle",
     Kind::toggle,
     [](Rig& rig) -> Parameter& {
         rig.editor.add<UIPowerToggle>(place, rig.enabled);
         return rig.enabled;
     },
     {.alt = true}},
};

class GestureContract : public testing::TestWithParam<Case> {
protected:
    // The members are set up in the order of their declaration: first the rig, then the widget
    // through `build`, then the mouse on an editor that already holds it. Moving a declaration
    // would break that.
    GestureContract() : parameter(GetParam().build(rig)), mouse(rig.editor) {}

    /// What a drag of `dy` pixels from the middle does to the value, from the middle of its range.
    double dragBy(int dy, MouseState state) {
        // Starting from the middle leaves room on both sides and makes the results of two drags
        // comparable.
        parameter.setFromHost(0.5);
        mouse.press(middle, middle, state);
        // The way is split in four, so -20 goes through -5, -10, -15 and -20. Multiplying before
        // dividing ends exactly on `dy`, whatever its value.
        for (int step = 1; step <= 4; ++step)
            mouse.moveMouse(middle, middle + dy * step / 4, state);
        mouse.release(state);
        return parameter.getNormalized() - 0.5;
    }

    Rig rig;
    Parameter& parameter;
    support::EditorRig mouse;
};

TEST_P(GestureContract, ADragOrAClickIsOneEditGesture) {
    // Emptying the log first drops whatever building the widget may have recorded.
    rig.host.takeCalls();
    if (GetParam().kind == Kind::drag)
        EXPECT_GT(dragBy(-20, held), 0) << "dragging up turns the value up";
    else
        mouse.click(middle, middle);
    const std::string calls = rig.host.takeCallsOf(parameter.index());
    EXPECT_TRUE(support::gesturesArePaired(calls)) << calls;
    // A drag of several moves must still open just one gesture, and at least one value has to be
    // sent within it.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), 'b'), 1) << calls;
    EXPECT_NE(calls.find('p'), std::string::npos) << calls;
}

/// Switches have no drag.
class FineDrag : public GestureContract {};

TEST_P(FineDrag, MovesFarLess) {
    // Both drags cover the same 20 pixels from the same value. The fine one must still move, but
    // by less than a fifth of the coarse one.
    const double coarse = dragBy(-20, held), fine = dragBy(-20, heldFinely);
    EXPECT_GT(fine, 0);
    EXPECT_LT(fine, coarse * 0.2);
}

TEST_P(GestureContract, TheResetGestureWritesTheDefaultInGesturesOfItsOwn) {
    // The value starts at the end of the range farther from the default, so the reset always has
    // something to change. A default of 0.5 starts from 1.
    parameter.setFromHost(parameter.getNormalizedDefault() > 0.5 ? 0.0 : 1.0);
    rig.host.takeCalls();
    const MouseState reset = GetParam().reset;
    // Toggles are clicked with their modifier, and so is a drag control that resets by Alt. The
    // other drag controls get the double click.
    if (GetParam().kind == Kind::drag && !reset.alt)
        mouse.doubleClick(middle, middle);
    else
        mouse.click(middle, middle, reset);
    EXPECT_EQ(parameter.getNormalized(), parameter.getNormalizedDefault());
    const std::string calls = rig.host.takeCallsOf(parameter.index());
    // Only the pairing is checked here, not the number of gestures, because a double click may
    // open more than one.
    EXPECT_TRUE(support::gesturesArePaired(calls)) << calls;
}

TEST_P(GestureContract, AChangeFromTheHostShows) {
    parameter.setFromHost(0);
    mouse.animateFor(1);
    // The first picture is kept as a copy of its own, since the editor is rendered again before
    // the two are compared.
    const OwnedImage<RGBA> before = mouse.snapshot();
    parameter.setFromHost(1);
    mouse.animateFor(1);
    const ImageRef<const RGBA> after = mouse.render();
    int changed = 0;
    // Only pixels inside the widget's box count. The second of animation before each picture gives
    // a gliding pointer time to arrive.
    forEachPixel(std::array{place}, [&](int x, int y) { changed += after(x, y) != before(x, y); });
    EXPECT_GT(changed, 0);
}

TEST_P(GestureContract, ASecondButtonDuringTheGestureKeepsBeginAndEndPaired) {
    rig.host.takeCalls();
    mouse.press(middle, middle);
    mouse.moveMouse(middle, middle - 5, held);
    // The right button goes down in the middle of the left one's drag and comes up first, with the
    // left still held. How many gestures result is left open, as long as each begin has its end.
    mouse.listener().onMouseClick(middle, middle - 5, MouseButton::right, false, held);
    mouse.moveMouse(middle, middle - 10, {.leftButton = true, .rightButton = true});
    mouse.release(held, MouseButton::right);
    mouse.release();
    const std::string calls = rig.host.takeCallsOf(parameter.index());
    EXPECT_TRUE(support::gesturesArePaired(calls)) << calls;
}

std::vector<Case> allCases() {
    std::vector<Case> cases = dragCases;
    cases.insert(cases.end(), toggleCases.begin(), toggleCases.end());
    return cases;
}

std::string nameOf(const testing::TestParamInfo<Case>& test) {
    std::string name = test.param.name;
    // GoogleTest accepts only letters, digits and underscores in these names, so "on/off switch"
    // becomes "onoffswitch". Names must still differ after this. The cast matters because isalnum
    // is undefined for negative characters.
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name;
}

INSTANTIATE_TEST_SUITE_P(Widgets, GestureContract, testing::ValuesIn(allCases()), nameOf);
// The derived fixture makes a suite of its own, which is how the fine drag runs on the drag cases
// alone.
INSTANTIATE_TEST_SUITE_P(Widgets, FineDrag, testing::ValuesIn(dragCases), nameOf);

} // namespace
} // namespace kestal
