// What the flat widgets do to the finished picture.

#include "support/editorrig.h"
#include "testwidgets.h"
#include "zarvo/flatwidgets/colorcorrection.h"

#include <gtest/gtest.h>

namespace zarvo {
namespace {

// A contrast beyond the full S-curve bends the darkest levels below 0 and the brightest above 255, which
// used to wrap around: black turned white and white black.
TEST(ColorCorrection, AContrastBeyondTheCurveStopsAtBlackAndWhite) {
    support::PlainEditor editor(Size{20, 10});
    editor.add<test::Block>({0, 0, 10, 10}, flagRaw, RGBA{20, 20, 20, 255});
    editor.add<test::Block>({10, 0, 20, 10}, flagRaw, RGBA{235, 235, 235, 255});
    auto& grading = editor.add<UIColorCorrection>({0, 0, 20, 10});
    grading.setZOrder(1);
    grading.setLiftGammaGainContrast(0, 1, 1, 2);
    support::EditorRig rig(editor);
    EXPECT_EQ(rig.pixel(5, 5), (RGBA{0, 0, 0, 255}));
    EXPECT_EQ(rig.pixel(15, 5), (RGBA{255, 255, 255, 255}));
}

} // namespace
} // namespace zarvo
