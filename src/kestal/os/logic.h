#pragma once

// The scenes of the console: a timed boot screen, a main menu, a preset browser and an exit scene that
// tells the console element to close. Every frame and every input redraws the whole grid from the state
// below; the renderer then updates only the cells that changed.

#include "zarvo/window/input.h"

#include <span>
#include <string_view>
#include <utility>

namespace textmode {
class TM_Console;
}

namespace zarvo {
class Client;
class IUIContext;
} // namespace zarvo

namespace kestal {

enum class Scene : int { sceneBoot, sceneMainMenu, scenePresets, sceneExit };

/// What one drawing step knows of the input and of time.
struct SceneData {
    bool keyPressed = false;
    zarvo::Key key = zarvo::Key::unsupported;
    bool clicked = false;
    bool mouseMoved = false;
    int mouseX = 0, mouseY = 0; ///< the grid cell under the mouse; -1 and -1 when outside
    int wheel = 0;
    double sceneTime = 0;
    double idleTime = 0;
    bool active = false;
};

struct ScrollBarResult {
    enum Action : int { nothing, lineUp, lineDown, jump };
    Action action = nothing;
    float position; ///< in thumb units, when jumping; NaN otherwise
};

/// The console element calls every operation with its lock held.
class KestalOSLogic {
public:
    /// `client` and `context` must outlive the logic; `paletteNumber` is read at every draw.
    /// `bootScreen` and `menuScreen` choose picture 0 or 1; a `bootPace` of 2 or more hurries the boot.
    KestalOSLogic(zarvo::Client& client, zarvo::IUIContext& context, const int& paletteNumber, int bootScreen,
                  int menuScreen, int bootPace);

    // Input, with the grid cell under the mouse. Each draws twice, so that a change of scene shows at once.

    void keypress(textmode::TM_Console& screen, zarvo::Key key, int cx, int cy);
    bool click(textmode::TM_Console& screen, int cx, int cy);
    void mouseMove(textmode::TM_Console& screen, int cx, int cy);
    void mouseWheel(textmode::TM_Console& screen, int wheel, int cx, int cy);
    void mouseExit(textmode::TM_Console& screen);

    /// A frame of `dt` seconds.
    void update(textmode::TM_Console& screen, double dt, int cx, int cy);
    void firstDraw(textmode::TM_Console& screen);
    void draw(textmode::TM_Console& screen, SceneData data);

    /// Restarts the scene time when the scene is another.
    void changeScene(Scene scene);
    /// Goes back to a scene without restarting its time, as when the console reopens after an exit.
    void resumeScene(Scene scene) { scene_ = scene; }
    Scene scene() const { return scene_; }
    zarvo::IUIContext& uiContext() const { return context_; }

    bool active = false; ///< while the console is open

    /// Whether "Reset UI Size" was chosen since the last call. The console asks the host once it has
    /// let go of its lock, because the window may answer on another thread that needs that lock.
    bool takeDefaultSizeRequest() { return std::exchange(wantsDefaultSize_, false); }

    int menuSelection() const { return menuSelection_; }
    int presetSelection() const { return presetSelection_; }
    int presetScroll() const { return presetScroll_; }
    double sceneTime() const { return sceneTime_; }

private:
    void input(textmode::TM_Console& screen, SceneData event);
    SceneData frameData(int cx, int cy) const;

    void boot(textmode::TM_Console& screen, const SceneData& data);
    void mainmenu(textmode::TM_Console& screen, const SceneData& data);
    void presets(textmode::TM_Console& screen, const SceneData& data);
    void presetKeys(const SceneData& data, int n);
    void presetPointer(const SceneData& data, int n);
    void presetRows(textmode::TM_Console& screen, const SceneData& data, int n, int current);
    void presetScrollBar(textmode::TM_Console& screen, const SceneData& data, int m);
    void presetHint(textmode::TM_Console& screen, int n);

    void hint(textmode::TM_Console& screen, std::string_view markup);
    void stdbox(textmode::TM_Console& screen, bool divider);
    void showArrow(textmode::TM_Console& screen, const SceneData& data);
    int menu(textmode::TM_Console& screen, const SceneData& data, int& selection, int x, int y,
             std::span<const std::string_view> items, std::span<const std::string_view> descriptions);
    ScrollBarResult vertScrollBar(textmode::TM_Console& screen, const SceneData& data, int x, int y1, int y2,
                                  float position);

    void loadPreset(int index);
    void keepInView(int selection);
    int lastScroll() const;

    double sceneTime_ = 0;
    double idleTime_ = 0;
    Scene scene_ = Scene::sceneBoot;
    zarvo::Client& client_;
    zarvo::IUIContext& context_;
    const int& paletteNumber_;
    int bootScreen_, menuScreen_, bootPace_;
    int menuSelection_ = 0;
    bool wantsDefaultSize_ = false;
    int presetSelection_ = -1;
    int presetScroll_ = 0;
    double loadFlashTime_ = 0;
};

/// The pictures of the scenes, gzip-compressed REXPaint images of 32 x 20 cells.
namespace screens {
std::span<const std::uint8_t> bootA();
std::span<const std::uint8_t> bootB();
std::span<const std::uint8_t> menuA();
std::span<const std::uint8_t> menuB();
} // namespace screens

} // namespace kestal
