/*
 * Renders elements in a small editor and checks when their buffers are painted again and how the
 * layers are blended over the background. Tally leaves a mark whose position tells which painting
 * made it, so a row of pixels shows both the number of paintings and whether older content was
 * kept.
 */
#include "zarvo/gui/bufferedelement.h"

#include "support/editorrig.h"

#include <gtest/gtest.h>

namespace zarvo {
namespace {

/// Paints opaque white at (n, 0) in its nth painting.
struct Tally : UIBufferedElementRaw {
    Tally(UIContext& context, bool keeps) : UIBufferedElementRaw(context, flagRaw) {
        if (keeps)
            doNotClearBuffers();
    }
    void onDrawBufferedRaw(ImageRef<RGBA> color, ImageRef<L8> opacity) override {
        color(paintings, 0) = white;
        // The counter advances only here, after both layers have used the same x.
        opacity(paintings++, 0) = {255};
        // The flag is cleared before the element marks itself dirty, so this happens in one
        // painting only.
        if (std::exchange(changesMeanwhile, false))
            setDirtyWhole();
    }

    static constexpr RGBA white{255, 255, 255, 255};
    int paintings = 0;
    bool changesMeanwhile = false;
};

TEST(BufferedElement, PaintsAgainOnlyForItsOwnChanges) {
    for (const bool keeps : {false, true}) {
        support::PlainEditor editor(Size{40, 40});
        Tally& tally = editor.add<Tally>({0, 0, 10, 10}, keeps);
        support::EditorRig rig(editor);
        const auto marks = [&] {
            std::string row;
            for (const RGBA pixel : rig.render().row(0).first(5))
                row += pixel == Tally::white ? '#' : '.';
            return row;
        };
        EXPECT_EQ(marks(), "#....");
        // Redrawing the editor must reuse the buffer. Another painting would add or move the mark.
        editor.setDirtyWhole();
        EXPECT_EQ(marks(), "#....");

        tally.changesMeanwhile = true;
        tally.setDirtyWhole();
        // This small area must not replace the whole one marked before it, because the next mark
        // falls at x = 1, outside it.
        tally.setDirty({0, 0, 1, 1});
        EXPECT_EQ(marks(), keeps ? "##..." : ".#...");
        // Nothing was marked since the last render, so this third painting comes from the change
        // made during the second.
        EXPECT_EQ(marks(), keeps ? "###.." : "..#..");

        tally.setPosition({0, 0, 60, 60});
        // A new size needs new buffers, so earlier marks vanish even for an element that keeps its
        // content.
        EXPECT_EQ(marks(), "...#.");
    }
}

TEST(BufferedElement, BlendsEachLayerByItsOwnOpacity) {
    struct Patch : UIBufferedElementPBR {
        using UIBufferedElementPBR::UIBufferedElementPBR;
        void onDrawBufferedPBR(ImageRef<RGBA> diffuse, ImageRef<L16> depth, ImageRef<RGBA>,
                               ImageRef<L8> diffuseOpacity, ImageRef<L8> depthOpacity,
                               ImageRef<L8> materialOpacity) override {
            diffuse.fill({200, 0, 90, 255});
            depth.fill({65535});
            // Opacity starts at 0, so each layer shows only where it is set here, although diffuse
            // and depth are filled everywhere.
            diffuseOpacity(0, 0) = depthOpacity(1, 0) = {100};
            depthOpacity(2, 0) = materialOpacity(3, 0) = {255};
        }
    };
    support::PlainEditor editor(Size{40, 40});
    editor.add<Patch>({10, 5, 20, 15}, flagPBR);
    support::EditorRig rig(editor);

    // The numbers fit a background of 90: (200 * 100 + 90 * 155) / 255 = 133 and 90 * 155 / 255 =
    // 54, both truncated.
    EXPECT_EQ(rig.diffuse()(10, 5), (RGBA{133, 54, 90, 100}));
    EXPECT_EQ(rig.diffuse()(11, 5), editor.backgroundDiffuse);
    EXPECT_EQ(rig.depth()(10, 5), defaultDepth);
    EXPECT_EQ(rig.depth()(11, 5).l, 34817);
    EXPECT_EQ(rig.depth()(12, 5).l, 65535);
    EXPECT_EQ(rig.material()(12, 5), editor.backgroundMaterial);
    // onDrawBufferedPBR never writes the material colour, so this is what an unpainted material
    // buffer contains.
    EXPECT_EQ(rig.material()(13, 5), (RGBA{128, 255, 128, 255}));
}

} // namespace
} // namespace zarvo
