// Host automation reaches the widgets' parameters on the audio thread while the window draws.

#include "productrig.h"
#include "tarsin/editor/buttonswitch.h"
#include "tarsin/editor/dampwidget.h"
#include "tarsin/editor/levelmeter.h"
#include "tarsin/editor/posteq.h"
#include "tarsin/fonts/fonts.h"
#include "zarvo/core/thread.h"

#include <gtest/gtest.h>

#include <atomic>

namespace tarsin::test {
namespace {

using zarvo::Box;

// Compares two pictures of the same final state: the one built up from partial repaints during
// automation, and one repainted whole. A control that moved without marking its area dirty differs
// between them.
TEST(Automation, RepaintsEveryControlItMovesWhileTheWindowDraws) {
    ProductRig product{{320, 200}};
    auto& editor = product.editor;
    std::array<zarvo::FloatParameter*, numBands> bands;
    for (int band = 0; band < numBands; ++band)
        bands[band] = &product.param(paramBandLF + band);
    const zarvo::Font font(fonts::extraBold());

    auto& damp = editor.add<TarsinDampWidget>(Box::rectangle(5, 5, 180, 99), bands);
    damp.trailDiffuse = {101, 102, 142, 0};
    damp.handleDiffuse = {200, 209, 243, 32};
    damp.handleDepth = damp.handleDepth2 = 50000;
    auto& eq = editor.add<UIPostEQ>(Box::rectangle(5, 110, 270, 85), product.param(paramLoHz),
                                    product.param(paramLoGain), product.param(paramHiHz),
                                    product.param(paramHiGain));
    eq.lineAll = {255, 255, 255, 255};
    eq.point = {200, 200, 255, 255};
    auto& meter = editor.add<UILevelMeter>(Box::rectangle(200, 5, 20, 99), &product.param(paramGate));
    meter.colorThr = {255, 255, 0, 255};
    editor.add<UIButtonSwitch>(Box::rectangle(240, 5, 40, 24), product.param<zarvo::BoolParameter>(paramHQ),
                               "HQ", font);
    support::EditorRig rig(editor);

    std::atomic<bool> done = false;
    int rounds = 0;
    {
        // The thread writes `rounds`, a plain int, and the test reads it after this block, so the
        // thread must have ended when `audio` goes out of scope.
        const zarvo::Thread audio([&] {
            // Goes on while frames are drawn, and for 200 rounds at least, so the 97 values are
            // swept twice even if drawing ends early.
            for (; !done || rounds < 200; ++rounds) {
                // Runs from 0 to 1 with both ends included: round 48 gives 0.5, round 96 gives 1,
                // and round 97 jumps back to 0. The bands get the opposite value.
                const double value = (rounds % 97) / 96.0;
                for (int band = 0; band < numBands; ++band)
                    bands[band]->setFromHost(1 - value);
                for (const int index : {paramLoGain, paramHiHz, paramGate, paramHQ})
                    product.param<zarvo::Parameter>(index).setFromHost(value);
            }
        });
        for (int frame = 0; frame < 100; ++frame) {
            rig.tick();
            rig.render();
        }
        done = true;
    }
    // A fill drawn in pieces may round a level or two apart from the whole; a missed repaint shows more.
    const zarvo::OwnedImage<zarvo::RGBA> partly = rig.snapshot();
    // Comes after the snapshot, since it makes the next render repaint all layers and so wipes out
    // any stale area.
    editor.setDirtyWhole(zarvo::UILayer::allLayers);
    const zarvo::ImageRef<const zarvo::RGBA> wholly = rig.render();
    int stale = 0;
    for (int y = 0; y < wholly.height; ++y)
        for (int x = 0; x < wholly.width; ++x)
            stale += !looksLike(partly(x, y), wholly(x, y), 3);
    EXPECT_EQ(stale, 0) << "after " << rounds << " rounds of automation";
}

} // namespace
} // namespace tarsin::test
