// Measurements and the power switch reach the whole editor from the audio thread while its window draws.

#include "kestal/gui/rawvaluelabel.h"
#include "support/editorrig.h"
#include "tarsin/editor/tarsingui.h"
#include "tarsin/engine/client.h"
#include "zarvo/client/discreteparams.h"
#include "zarvo/core/thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace tarsin::test {
namespace {

TEST(TarsinGUIFeed, RecordsFromTheAudioThreadReachTheReadOutWhileTheWindowDraws) {
    TarsinClient client;
    TarsinGUI editor(client);
    support::EditorRig rig(editor);
    auto& readOut = dynamic_cast<kestal::UIRawValueLabel&>(*editor.getElementById("labelTiming"));
    auto& power = client.param<zarvo::BoolParameter>(paramEnabled);

    // Atomic, because this thread sets it while the audio thread reads it in every round.
    std::atomic<bool> done = false;
    {
        const zarvo::Thread audio([&] {
            FeedbackData record;
            record.reverb.level = {0.2f, 0.2f};
            record.spectrumDb.fill(-40);
            for (int round = 0; !done; ++round) {
                // The estimate runs through 0 to 9, so the read-out keeps getting new values while
                // the window draws.
                record.decayEstimate = float(round % 10);
                editor.sendFeedback(record);
                // Off in every seventh round, beginning with the first, and on in the others.
                power.setValueFromGUI(round % 7 != 0);
            }
            // The last word, which the editor must come to show.
            record.decayEstimate = 1;
            // The loop can stop in any round, even one that switched the power off, so the final
            // state is set explicitly.
            power.setValueFromGUI(true);
            for (int repeat = 0; repeat < 8; ++repeat)
                editor.sendFeedback(record);
        });
        for (int frame = 0; frame < 60; ++frame) {
            rig.tick();
            rig.render();
        }
        // Set inside the block, so that the loop can end before the thread object goes out of
        // scope.
        done = true;
    }
    // The last record may arrive after the final frame above, so the editor gets up to 60 more
    // ticks to show it.
    for (int frame = 0; frame < 60 && readOut.label() != " 7.00 s"; ++frame)
        rig.tick();
    EXPECT_EQ(readOut.label(), " 7.00 s");
}

} // namespace
} // namespace tarsin::test
