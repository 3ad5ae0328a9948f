// What the picture widgets leave on the layers.

#include "support/editorrig.h"
#include "zarvo/pbrwidgets/logo.h"

#include <gtest/gtest.h>

namespace zarvo {
namespace {

// The glow of an opaque logo and that of the whole element used to wrap past the top, into dark specks.
TEST(Logo, ItsGlowStopsAtTheTopOfTheRange) {
    OwnedImage<RGBA> picture(8, 8);
    picture.fill({255, 255, 255, 255});
    support::PlainEditor editor(Size{20, 20});
    UILogo& logo = editor.add<UILogo>({0, 0, 20, 20}, std::move(picture));
    logo.emissiveOff = 255;
    logo.defaultEmissive = 100;
    support::EditorRig rig(editor);
    EXPECT_EQ(rig.diffuse()(10, 10).a, 255);
}

} // namespace
} // namespace zarvo
