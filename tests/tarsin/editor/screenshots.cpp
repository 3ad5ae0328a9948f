// editor_screenshots FOLDER
// Draws the whole editor at the scales 0.75, 1 and 2.625 into PNG files, to be looked at: at rest, and with
// a measurement of a loud tail applied, so that the meters, the spectrum and the read-out show, and with the
// mouse over the large knob.

#include "support/editorrig.h"
#include "tarsin/editor/tarsingui.h"
#include "tarsin/engine/client.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace {

tarsin::FeedbackData loudTail() {
    tarsin::FeedbackData record;
    record.sampleRate = 48000;
    const auto bus = [](float level) {
        return tarsin::FeedbackData::Bus{{level * 1.4f, level * 1.3f}, {level, level * 0.9f}};
    };
    record.dry = bus(0.3f);
    record.early = bus(0.15f);
    record.reverb = bus(0.25f);
    record.output = bus(0.4f);
    record.gate = {0.05f, 0.02f, 0.8f};
    record.duck = {0.3f, 0.2f, 0.5f};
    record.resonanceFlags[7] = true;
    record.decayEstimate = 0.52f;
    for (int i = 0; i < tarsin::FeedbackData::spectrumPoints; ++i)
        record.spectrumDb[i] = -20.0f - 30.0f * float(i) / tarsin::FeedbackData::spectrumPoints +
                               6.0f * std::sin(float(i) * 0.15f);
    return record;
}

void shoot(const std::string& folder, float scale) {
    tarsin::TarsinClient client;
    tarsin::TarsinGUI editor(client);
    support::EditorRig rig(editor);
    rig.resize(int(std::lround(tarsin::TarsinGUI::defaultSize.width * scale)),
               int(std::lround(tarsin::TarsinGUI::defaultSize.height * scale)));
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "-%.4g.png", scale);
    rig.animateFor(0.5);
    rig.savePng(folder + "/editor-rest" + suffix);
    for (int frame = 0; frame < 30; ++frame) {
        editor.sendFeedback(loudTail());
        rig.tick();
    }
    rig.savePng(folder + "/editor-playing" + suffix);

    // Pointing at the large knob shows its value, and the hint bar names it.
    const zarvo::Box decay = editor.getElementById("knobDecay")->position();
    rig.moveMouse((decay.x1 + decay.x2) / 2, (decay.y1 + decay.y2) / 2);
    rig.animateFor(0.3);
    rig.savePng(folder + "/editor-hover" + suffix);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: editor_screenshots FOLDER\n");
        return 2;
    }
    for (const float scale : {0.75f, 1.0f, 2.625f})
        shoot(argv[1], scale);
    return 0;
}
