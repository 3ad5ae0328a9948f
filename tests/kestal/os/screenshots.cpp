// console_screenshots FOLDER
// Draws every scene of the console at the editor's scales 0.75, 1 and 2 into PNG files, to be looked at.

#include "kestal/os/consolerig.h"

#include <cstdio>
#include <string>

namespace {

using namespace kestal::test;
using zarvo::Key;

// Each picture depends on what the steps before it left behind, so the order of the steps is part
// of the result. Client, editor and rig are made anew on each call, so every scale begins with the
// console closed.
void shoot(const std::string& folder, float scale) {
    ShelfClient client(20);
    ConsoleEditor editor(client);
    support::EditorRig rig(editor);
    // Adding a half before the cast rounds to the nearest pixel instead of down: 333 * 0.75 =
    // 249.75 becomes 250.
    rig.resize(int(defaultSize.width * scale + 0.5f), int(defaultSize.height * scale + 0.5f));
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "-%.2f.png", scale);
    const auto save = [&](const char* scene) { rig.savePng(folder + "/" + scene + suffix); };
    const auto& screen = editor.console->screen();
    // Aims at the middle of a cell of 8 by 8 screen pixels. With no offset and a screen scale of
    // 2, column 10 gives 160 + 8 = 168.
    const auto cell = [&](int column, int row, auto action) {
        action(screen.offsetX() + column * 8 * screen.scale() + 4 * screen.scale(),
               screen.offsetY() + row * 8 * screen.scale() + 4 * screen.scale());
    };

    save("closed");
    rig.click(12, 12);
    // The waits add up: the boot pictures show 0.25, 0.95 and 1.65 seconds after the click, and
    // the menu 2.15.
    rig.animateFor(0.25);
    save("boot-early");
    rig.animateFor(0.7);
    save("boot-middle");
    rig.animateFor(0.7);
    save("boot-late");
    rig.animateFor(0.5);
    save("menu");
    cell(10, 10, [&](int x, int y) { rig.moveMouse(x, y); });
    rig.animateFor(1.3);
    save("menu-hover");
    rig.type(Key::arrowUp);
    rig.type(Key::enter);
    // Typing does not advance the rig's time, so one frame is run before the picture is taken.
    rig.tick();
    save("presets");
    for (int i = 0; i < 8; ++i)
        rig.type(Key::arrowDown);
    rig.type(Key::enter);
    rig.tick();
    save("presets-loaded");
    rig.animateFor(1.0);
    rig.type(Key::arrowUp);
    rig.type(Key::arrowUp);
    rig.tick();
    save("presets-end");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: console_screenshots FOLDER\n");
        return 2;
    }
    // `savePng` throws when it cannot write and nothing here catches that, so FOLDER has to exist
    // beforehand.
    for (const float scale : {0.75f, 1.0f, 2.0f})
        shoot(argv[1], scale);
    return 0;
}
