/*
 * Runs the console's scenes by redrawing the whole grid each time: a draw clears it, rebuilds the
 * current scene and handles the event passed along, so the code that paints a menu also answers
 * it. Input is drawn twice, once with the event and once without, to show the state it led to.
 * Time comes in through `update`, which advances the clocks that drive the boot pictures and the
 * blinking. The results for the owner are the current scene and a flag that asks for the default
 * size.
 */
#include "kestal/os/logic.h"
#include "kestal/os/scenes.h"

#include "textmode/console.h"
#include "zarvo/client/client.h"
#include "zarvo/gui/context.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace kestal {

using textmode::TM_Console;
using zarvo::Key;
using namespace scenes;

namespace {

constexpr std::array<std::string_view, 3> MAIN_MENU{"Presets", "Reset UI Size", "Exit"};
constexpr std::array<std::string_view, 3> MAIN_DESC{
    "<lblue>↑</lblue>Up <lblue>↓</lblue>Down <lblue>⏎</lblue>Browse presets",
    "<lblue>↑</lblue>Up <lblue>↓</lblue>Down <lblue>⏎</lblue>100% Size",
    "<lblue>↑</lblue>Up <lblue>↓</lblue>Down <lblue>⏎</lblue>Exit to plug-in",
};
// These are positions in MAIN_MENU, since menu() returns an index into it. The enum, MAIN_MENU and
// MAIN_DESC must keep the same order.
enum MainMenuItem { itemPresets, itemResetSize, itemExit };

constexpr std::array<char32_t, 8> frame{0x259B, 0x2580, 0x259C, 0x258C, 0x2590, 0x2599, 0x2584, 0x259F};

// Seconds.
constexpr double bootLength = 2.0;
constexpr double bootFrameAppears = 1.5;
constexpr double bootLayerStep = 0.2; // picture A shows a layer every 0.2 s and blinks the last
constexpr double hurriedBootPace = 1.7;
constexpr double idleBeforeBlinking = 1.0;

// The transparency of the empty background: the editor shows faintly through it, more so after a load.
constexpr std::uint8_t backgroundAlpha = 245, flashAlpha = 200;

} // namespace

KestalOSLogic::KestalOSLogic(zarvo::Client& client, zarvo::IUIContext& context, const int& paletteNumber,
                             int bootScreen, int menuScreen, int bootPace)
    : client_(client), context_(context), paletteNumber_(paletteNumber), bootScreen_(bootScreen),
      menuScreen_(menuScreen), bootPace_(bootPace) {}

SceneData KestalOSLogic::frameData(int cx, int cy) const {
    return {.mouseX = cx, .mouseY = cy, .sceneTime = sceneTime_, .idleTime = idleTime_, .active = active};
}

void KestalOSLogic::input(TM_Console& screen, SceneData event) {
    // Input ends the idle time, which steadies the menu arrow until another second has passed.
    idleTime_ = 0;
    event.sceneTime = sceneTime_;
    event.idleTime = idleTime_;
    event.active = active;
    draw(screen, event);
    // The second pass carries no event, so nothing is triggered twice. It is needed because a
    // scene may change after it was painted: Enter on the first item leaves the menu on the grid,
    // and this pass paints the presets over it.
    draw(screen, frameData(event.mouseX, event.mouseY));
}

void KestalOSLogic::keypress(TM_Console& screen, Key key, int cx, int cy) {
    input(screen, {.keyPressed = true, .key = key, .mouseX = cx, .mouseY = cy});
}

bool KestalOSLogic::click(TM_Console& screen, int cx, int cy) {
    input(screen, {.clicked = true, .mouseX = cx, .mouseY = cy});
    return true;
}

void KestalOSLogic::mouseMove(TM_Console& screen, int cx, int cy) {
    input(screen, {.mouseMoved = true, .mouseX = cx, .mouseY = cy});
}

void KestalOSLogic::mouseWheel(TM_Console& screen, int wheel, int cx, int cy) {
    input(screen, {.mouseX = cx, .mouseY = cy, .wheel = wheel});
}

void KestalOSLogic::mouseExit(TM_Console& screen) {
    // Cell -1, -1 turns the mouse highlight off. This bypasses input(), so leaving the grid does
    // not count as activity.
    draw(screen, frameData(-1, -1));
}

void KestalOSLogic::update(TM_Console& screen, double dt, int cx, int cy) {
    loadFlashTime_ = std::max(0.0, loadFlashTime_ - dt);
    // The scene clock stops while the console is closed, so a boot interrupted by closing goes on
    // from the same point.
    if (active)
        sceneTime_ += dt;
    idleTime_ += dt;
    screen.update(dt);
    draw(screen, frameData(cx, cy));
}

void KestalOSLogic::firstDraw(TM_Console& screen) {
    draw(screen, {.active = active});
}

void KestalOSLogic::changeScene(Scene scene) {
    // Asking for the current scene again must not restart its clock.
    if (scene == scene_)
        return;
    sceneTime_ = 0;
    scene_ = scene;
}

void KestalOSLogic::draw(TM_Console& screen, SceneData data) {
    screen.cls();
    screen.palette(paletteNumber_);
    // Read after the palette is loaded, because only the alpha of entry 0 is replaced; loading the
    // palette later would undo it.
    textmode::TM_RGBA background = screen.paletteEntry(0);
    background.a = loadFlashTime_ > 0 ? flashAlpha : backgroundAlpha;
    screen.setPaletteEntry(0, background);

    switch (scene_) {
    case Scene::sceneBoot: boot(screen, data); break;
    case Scene::sceneMainMenu: mainmenu(screen, data); break;
    case Scene::scenePresets: presets(screen, data); break;
    case Scene::sceneExit: break;
    }

    if (data.mouseX != -1 && data.mouseY != -1 && data.mouseX >= 0 && data.mouseX < columns &&
        data.mouseY >= 0 && data.mouseY < rows) {
        textmode::TM_Cell& cell = screen.cell(data.mouseX, data.mouseY);
        // Swaps the two 4-bit halves, the text and background colours, so 0x2E becomes 0xE2. It
        // runs after the scene, which would otherwise overwrite it. The cell is written directly,
        // so the screen has to be told of the change.
        cell.color = std::uint8_t(cell.color << 4 | cell.color >> 4);
        screen.charsWereChanged();
    }
}

void KestalOSLogic::boot(TM_Console& screen, const SceneData& data) {
    // Scaling the time hurries every threshold below alike: at 1.7 the two seconds of boot pass in
    // about 1.18.
    const double t = data.sceneTime * (bootPace_ >= 2 ? hurriedBootPace : 1.0);
    if (bootScreen_ == 0) {
        // One bit for each layer, with layer 0 always on. At t = 0.5 layers 1 and 2 have appeared,
        // which gives 7; the blinking layer 5 is in its lit half, as 0.5 mod 0.4 = 0.1, and makes
        // it 39.
        int mask = 1;
        for (int k = 1; k <= 4; ++k)
            if (t > k * bootLayerStep)
                mask |= 1 << k;
        if (std::fmod(t, 2 * bootLayerStep) < bootLayerStep)
            mask |= 1 << 5;
        screen.drawXP(screens::bootA(), mask);
        moveTo(screen, 9, 14);
        screen.cprint("<yellow>KESTAL OS v0.1</yellow>");
    } else if (bootScreen_ == 1) {
        int mask = 1;
        // Here a layer is added every sixth of a second and stays, so all six show once t passes
        // 5/6.
        for (int k = 1; k <= 5; ++k)
            if (t > k / 6.0)
                mask |= 1 << k;
        screen.drawXP(screens::bootB(), mask);
        moveTo(screen, 9, 14);
        screen.cprint("<yellow>KESTAL OS v0.2</yellow>");
    }

    if (data.clicked || t > bootLength || pressed(data, Key::escape))
        changeScene(Scene::sceneMainMenu);
    if (t > bootFrameAppears)
        stdbox(screen, false);
}

void KestalOSLogic::mainmenu(TM_Console& screen, const SceneData& data) {
    if (menuScreen_ == 0)
        screen.drawXP(screens::menuA());
    else if (menuScreen_ == 1)
        screen.drawXP(screens::menuB());
    stdbox(screen, true);

    const std::string_view pluginName = client_.pluginInfo().pluginName;
    char name[16];
    // A string_view need not end in a null, so its length is passed along. Names longer than 15
    // characters are cut to fit.
    std::snprintf(name, sizeof name, "%.*s", int(pluginName.size()), pluginName.data());
    for (char& c : name)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    screen.fg(textmode::TM_lblue);
    moveTo(screen, 2, 2);
    screen.cprint(name);

    const zarvo::PluginVersion version = client_.pluginInfo().publicVersion;
    char versionText[40];
    std::snprintf(versionText, sizeof versionText, "%d.%d.%d", version.major, version.minor, version.patch);
    screen.fg(textmode::TM_blue);
    moveTo(screen, 2, 3);
    screen.print("v");
    screen.cprint(versionText);

    // menu() returns -1 while nothing is chosen, which falls to the default.
    switch (menu(screen, data, menuSelection_, 7, 8, MAIN_MENU, MAIN_DESC)) {
    case itemPresets: changeScene(Scene::scenePresets); break;
    case itemResetSize: wantsDefaultSize_ = true; break;
    case itemExit: changeScene(Scene::sceneExit); break;
    default: break;
    }
    if (pressed(data, Key::escape))
        changeScene(Scene::sceneExit);
}

int KestalOSLogic::menu(TM_Console& screen, const SceneData& data, int& selection, int x, int y,
                        std::span<const std::string_view> items,
                        std::span<const std::string_view> descriptions) {
    const int n = int(items.size());
    if (pressed(data, Key::arrowUp))
        selection = (selection + n - 1) % n;
    if (pressed(data, Key::arrowDown))
        selection = (selection + 1) % n;

    // Only a click or a movement selects, so a resting mouse does not override the arrow keys.
    // Each item takes two rows and 23 columns: from x = 7 and y = 8, item 1 covers rows 10 and 11,
    // columns 7 to 29.
    if (n > 0 && (data.clicked || data.mouseMoved) && data.mouseX >= x && data.mouseX < x + 23)
        for (int j = 0; j < n; ++j)
            if (data.mouseY == y + 2 * j || data.mouseY == y + 2 * j + 1) {
                selection = j;
                // Returns before the items are painted; the second pass of input() fills the grid.
                if (data.clicked)
                    return j;
            }

    screen.save();
    for (int j = 0; j < n; ++j) {
        moveTo(screen, x, y + 2 * j);
        screen.fg(j == selection ? textmode::TM_yellow : textmode::TM_orange);
        if (j == selection)
            showArrow(screen, data);
        else {
            // Two spaces take the place of the arrow and its space, so the captions stay aligned.
            screen.style(0);
            screen.print("  ");
        }
        screen.bg(0);
        screen.print(items[j]);
        screen.bg(0);
    }
    screen.restore(false);
    // Needs a description for every item, and a selection within the list.
    hint(screen, descriptions[selection]);
    return pressed(data, Key::enter) ? selection : -1;
}

void KestalOSLogic::showArrow(TM_Console& screen, const SceneData& data) {
    // Blinks only after more than a second without input and while the console is open, so closing
    // it brings the arrow to rest.
    screen.style(data.idleTime > idleBeforeBlinking && data.active ? textmode::TM_blink : 0);
    screen.print("→ ");
    screen.style(0);
}

void KestalOSLogic::hint(TM_Console& screen, std::string_view markup) {
    if (markup.empty())
        return;
    screen.fg(textmode::TM_blue);
    screen.bg(0);
    moveTo(screen, 2, 18);
    screen.cprint(markup);
}

void KestalOSLogic::stdbox(TM_Console& screen, bool divider) {
    screen.fg(textmode::TM_white);
    screen.bg(0);
    screen.box(0, 0, columns, rows, frame);
    if (!divider)
        return;
    // The divider lies just above the hint in row 18 and leaves the frame's outer columns alone.
    moveTo(screen, 1, 17);
    for (int i = 0; i < columns - 2; ++i)
        screen.print("─");
}

} // namespace kestal
