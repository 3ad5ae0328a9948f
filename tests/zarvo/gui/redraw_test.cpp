/*
 * Checks that drawing only the dirty areas of an editor gives the same picture as drawing all of
 * it, and that nothing is drawn without need. The tests put Blocks into a PlainEditor and drive it
 * through an EditorRig in place of a window: they change elements, gather the dirty rectangle,
 * render, then compare pixels or the blocks' draw counters. The remaining tests cover pixel
 * formats, centring, reopening and screenshots through the same rig.
 */
#include "support/allocations.h"
#include "support/editorrig.h"
#include "support/pictures.h"
#include "zarvo/gui/testwidgets.h"

#include <gtest/gtest.h>

#include <random>

namespace zarvo::test {
namespace {

using support::EditorRig;
using support::PlainEditor;

constexpr RGBA red{255, 0, 0, 255}, green{0, 255, 0, 255}, black{0, 0, 0, 255};

/// Blocks of every kind, which `disturb` moves, hides, restacks and recolours at random.
class Scene {
public:
    Scene(PlainEditor& editor, bool glowing) : glowing_(glowing) {
        constexpr std::uint32_t kinds[] = {flagPBR, flagRaw, flagPBR | flagRaw, flagPBR | flagDrawAlonePBR};
        for (int i = 0; i < 12; ++i) {
            // The first eight blocks sit in the editor itself. The last four become children of
            // blocks 0 to 3, so moving or hiding one of those also affects a nested block; block
            // 9, for example, lies in block 1.
            UIElement& parent = i < 8 ? static_cast<UIElement&>(editor) : *blocks_[i - 8];
            const L16 top{std::uint16_t(below(65536))};
            blocks_.push_back(
                &parent.addChild(mallocNew<Block>(editor.context(), kinds[i % 4], RGBA{}, top)));
            blocks_.back()->setPosition(anyBox());
            recolor(*blocks_.back());
        }
    }

    void disturb() {
        Block& block = *blocks_[below(int(blocks_.size()))];
        switch (below(5)) {
        case 0: return block.setPosition(anyBox());
        // Shows the block two times out of three, so that the scene doesn't empty itself over a
        // long run.
        case 1: return block.setVisible(below(3) != 0);
        case 2: return block.setZOrder(below(3));
        // The area is in the block's own coordinates. The shift puts its left edge between -230
        // and 209 and its top between -180 and 149, so it may cover the block, cross its edge or
        // miss it.
        case 3: return block.setDirty(anyBox().translate(-200, -150), UILayer(below(3)));
        default: return recolor(block);
        }
    }

private:
    // Gives 0 to limit - 1; limit must be above zero.
    int below(int limit) { return int(random_() % limit); }
    std::uint8_t anyByte() { return std::uint8_t(below(256)); }
    // Corners from -30 to 409 and from -30 to 299 let boxes cross the borders of the 401 x 303
    // editor, and sizes from 0 to 89 include empty ones.
    Box anyBox() { return Box::rectangle(below(440) - 30, below(330) - 30, below(90), below(90)); }
    // A block on the PBR layers keeps alpha 0 unless the scene glows, which is what allows the
    // smaller margin in that run. For a raw-only block alpha is just the blend weight, so it may
    // take any value.
    void recolor(Block& block) {
        const bool hasAlpha = glowing_ || !(block.flags() & flagPBR);
        block.recolor({anyByte(), anyByte(), anyByte(), hasAlpha ? anyByte() : std::uint8_t(0)});
    }

    bool glowing_;
    // The fixed seed repeats the same numbers in each run, so that a failure can be reproduced.
    std::mt19937 random_{7};
    std::vector<Block*> blocks_;
};

TEST(Redraw, PartialRedrawsAddUpToTheFullPicture) {
    // The margins are as far as the coarsest levels of the depth and of the glow reach.
    for (const auto& [glowing, margin] : {std::pair{false, 40}, {true, 128}}) {
        // Both sides are odd, so the halved levels don't divide evenly, and the window below is
        // larger than the editor, so the picture is also offset in it.
        PlainEditor editor(Size{401, 303});
        editor.setUpdateMargin(margin);
        Scene scene(editor, glowing);
        EditorRig rig(editor);
        rig.resize(420, 310);

        for (int round = 0; round < 12; ++round) {
            for (int frame = 0; frame < 4; ++frame) {
                scene.disturb();
                rig.dirtyRectangle(); // a window may gather several times before it draws
                scene.disturb();
                rig.render();
            }
            // Four partial redraws have piled up by now. An area that one of them wrongly left out
            // still shows old pixels, which a full redraw would change.
            ASSERT_EQ(rig.pixelsChangedByFullRedraw(), 0) << "round " << round << ", margin " << margin;
        }
    }
}

TEST(Redraw, OnlyWhatChangedIsDrawnAgain) {
    PlainEditor editor(Size{200, 100});
    Block& lit = editor.add<Block>({30, 30, 50, 50}, flagPBR, red);
    // Starts 10 pixels to the right of lit: within reach of its light, but not touched by it. The
    // block after it is 100 pixels away and out of reach.
    Block& near = editor.add<Block>({60, 30, 80, 50}, flagPBR | flagRaw, green);
    Block& far = editor.add<Block>({150, 30, 170, 50}, flagPBR | flagRaw, green);
    EditorRig rig(editor);
    // The counters are never reset, so each array holds totals since the start, and a step shows
    // as a rise by one.
    const auto drawsAfterRender = [&] {
        rig.render();
        return std::array<int, 5>{lit.pbrDraws, near.pbrDraws, near.rawDraws, far.pbrDraws, far.rawDraws};
    };
    EXPECT_EQ(drawsAfterRender(), (std::array{1, 1, 1, 1, 1}));

    // Setting a value that is already in place must not mark anything dirty.
    lit.setPosition(lit.position());
    lit.setVisible(true);
    lit.setZOrder(0);
    EXPECT_TRUE(rig.dirtyRectangle().empty());

    lit.setDirtyWhole();
    // A change on the PBR layers spreads by the update margin, here 20: {30, 30, 50, 50} becomes
    // {10, 10, 70, 70}, which overlaps near from x = 60 to 70.
    EXPECT_EQ(rig.dirtyRectangle(), lit.position().grow(20));
    // The neighbour's raw drawing lies on top of the relit pixels and has to be repeated, while
    // its PBR layers are unchanged and are kept.
    EXPECT_EQ(drawsAfterRender(), (std::array{2, 1, 2, 1, 1}));

    // A raw-only change casts no light, so it gets no margin: offset by the block's corner at
    // (150, 30), the area is exactly {151, 32, 153, 34}.
    far.setDirty({1, 2, 3, 4}, UILayer::rawOnly);
    EXPECT_EQ(rig.dirtyRectangle(), (Box{151, 32, 153, 34}));
    EXPECT_EQ(drawsAfterRender(), (std::array{2, 1, 2, 1, 2}));
}

TEST(Redraw, HigherElementsAreDrawnLaterAndEqualOnesInTreeOrder) {
    PlainEditor editor(Size{40, 40});
    Block& first = editor.add<Block>({0, 0, 30, 30}, flagRaw, red);
    editor.add<Block>({10, 10, 40, 40}, flagRaw, green);
    EditorRig rig(editor);
    // The pixel lies in the overlap, which runs from 10 to 30 both ways. Both blocks are opaque,
    // so the one drawn last shows.
    EXPECT_EQ(rig.pixel(20, 20), green);
    first.setZOrder(1);
    EXPECT_EQ(rig.pixel(20, 20), red);
}

TEST(Redraw, ASteadyRedrawAllocatesNothing) {
    PlainEditor editor(Size{200, 150});
    Block& a = editor.add<Block>({10, 10, 90, 90}, flagPBR | flagAnimated, red);
    Block& b = editor.add<Block>({100, 50, 190, 140}, flagPBR | flagRaw, green);
    EditorRig rig(editor);
    const auto frame = [&] {
        a.setDirtyWhole();
        b.setDirtyWhole();
        rig.moveMouse(50, 50);
        rig.tick();
        rig.render();
    };
    // The first frames may still allocate while buffers grow to their working size; only the third
    // is counted.
    frame();
    frame();

    const support::AllocationCounter allocations;
    frame();
    EXPECT_EQ(allocations.count(), 0u);
}

TEST(Redraw, TheUIIsCentredOnBlackInEveryPixelFormat) {
    const struct {
        WindowPixelFormat format;
        // RGBA stands for four bytes in memory order here, whatever they mean in the format. In
        // ARGB8 the first byte is alpha, so opaque black is {255, 0, 0, 0}.
        RGBA inside, border;
    } cases[] = {{WindowPixelFormat::BGRA8, {30, 20, 10, 255}, black},
                 {WindowPixelFormat::ARGB8, {255, 10, 20, 30}, {255, 0, 0, 0}},
                 {WindowPixelFormat::RGBA8, {10, 20, 30, 255}, black}};
    for (const auto& [format, inside, border] : cases) {
        PlainEditor editor(Size{40, 30});
        editor.add<Block>({0, 0, 40, 30}, flagRaw, RGBA{10, 20, 30, 255});
        EditorRig rig(editor);
        // A 45 x 33 window leaves 5 and 3 spare pixels, halved and rounded down to an offset of 2
        // and 1. In a 20 x 50 one the UI is wider than the window and is cut on both sides, and an
        // empty window must be harmless.
        for (const auto& [window, uiArea] :
             {std::pair{Size{45, 33}, Box{2, 1, 42, 31}}, {{20, 50}, {0, 10, 20, 40}}, {{0, 0}, {}}}) {
            // The returned view refers to the pixels that onDraw fills later, so it can be
            // compared after drawing.
            const ImageRef<RGBA> shown = rig.listener().onResized(window.width, window.height);
            EXPECT_EQ(rig.dirtyRectangle(), shown.bounds());
            rig.listener().onDraw(format);

            OwnedImage<RGBA> expected(window.width, window.height);
            expected.fill(border);
            expected.crop(uiArea).fill(inside);
            EXPECT_EQ(support::countDifferentPixels(shown, expected), 0);
        }
    }
}

TEST(Redraw, ReopeningShowsWhatChangedWhileClosed) {
    PlainEditor editor(Size{40, 40});
    Block& block = editor.add<Block>({0, 0, 20, 20}, flagRaw, red);
    // The temporary rig is gone at the end of the statement, so the editor is closed again before
    // the next line.
    EXPECT_EQ(EditorRig(editor).pixel(5, 5), red);
    // Written directly and not through recolor, so nothing is marked dirty; opening alone has to
    // bring a full redraw.
    block.color = green;
    EXPECT_EQ(EditorRig(editor).pixel(5, 5), green);
}

TEST(Redraw, ARequestBringsOneScreenshot) {
    struct Photographer : PlainEditor {
        using PlainEditor::PlainEditor;
        void onScreenshot(ImageRef<RGBA> picture, WindowPixelFormat, ImageRef<RGBA> diffuse, ImageRef<L16>,
                          ImageRef<RGBA>) override {
            taken.insert(taken.end(), {picture(0, 0), diffuse(0, 0)});
        }
        std::vector<RGBA> taken;
    } editor(Size{40, 40});
    editor.add<Block>({0, 0, 20, 20}, flagRaw, red);
    EditorRig rig(editor);
    editor.context().requestUIScreenshot();
    rig.render();
    rig.render();
    // One call adds two pixels, so two entries mean that the second render took no picture. The
    // raw block shows in the final picture but leaves the diffuse layer at its background.
    EXPECT_EQ(editor.taken, (std::vector{red, PlainEditor::backgroundDiffuse}));
}

} // namespace
} // namespace zarvo::test
