/*
 * Two widgets for the GUI tests: one draws plain colours and counts its draw calls, the other
 * writes down its input events. Both are driven entirely by the UI's callbacks, and tests read
 * their public fields or the shared log afterwards.
 */
#pragma once

#include "zarvo/gui/bufferedelement.h"

#include <atomic>
#include <string>
#include <vector>

namespace zarvo::test {

/// A raised block of one colour on the layers, or a translucent one on the raw layer, or both.
class Block : public UIElement {
public:
    Block(UIContext& context, std::uint32_t flags, RGBA fill, L16 top = {30000})
        : UIElement(context, flags), color(fill), top_(top) {}

    void onDrawPBR(ImageRef<RGBA> diffuse, ImageRef<L16> depth, ImageRef<RGBA> material,
                   std::span<const Box> areas) override {
        // Counts calls and not areas, so one frame with several dirty areas adds one.
        ++pbrDraws;
        for (const Box area : areas) {
            diffuse.crop(area).fill(color);
            depth.crop(area).fill(top_);
            material.crop(area).fill({60, 200, 128, 255});
        }
    }

    // Blending gives away a pixel that is drawn twice.
    void onDrawRaw(ImageRef<RGBA> image, std::span<const Box> areas) override {
        ++rawDraws;
        // Read once, so that a change of colour during the call can't split the picture.
        const RGBA paint = color;
        for (const Box area : areas)
            for (int y = area.y1; y < area.y2; ++y)
                for (int x = area.x1; x < area.x2; ++x)
                    image(x, y) = blendColor(paint, image(x, y), paint.a);
    }

    // The colour is set before the mark, so a redraw that follows the mark finds the new one.
    // Writing to color directly changes it without asking for a redraw.
    void recolor(RGBA fill) {
        color = fill;
        setDirtyWhole();
    }

    std::atomic<RGBA> color;
    std::atomic<int> pbrDraws = 0, rawDraws = 0;

private:
    L16 top_;
};

/// Describes the input that it gets, as "name event details".
template <class Log>
class Reporter : public UIElement {
public:
    // The log is kept by reference and must outlive the widget; several widgets can share one,
    // which then shows the order of events between them. Without layer flags the widget takes part
    // in input only.
    Reporter(UIContext& context, Log& log, std::string_view name, Click reply = Click::startDrag)
        : UIElement(context, 0), answer(reply), log_(log) {
        setId(name);
    }

    Click onMouseClick(int x, int y, MouseButton button, bool doubleClick, MouseState state) override {
        constexpr const char* buttons[] = {"", "right ", "middle "};
        // A right double click at (3, 4) with ctrl held reads "ctrl right double 3,4" after the
        // widget's name.
        note(modifiers(state) + buttons[int(button)] + (doubleClick ? "double " : "click ") + pair(x, y));
        return answer;
    }
    bool onMouseWheel(int, int, int wheelX, int wheelY, MouseState) override {
        note("wheel " + pair(wheelX, wheelY));
        return answer != Click::notHandled;
    }
    void onMouseDrag(int x, int y, int dx, int dy, MouseState) override {
        note("drag " + pair(x, y) + " by " + pair(dx, dy));
    }
    bool onKeyDown(Key key) override { return noteKey("down ", key); }
    bool onKeyUp(Key key) override { return noteKey("up ", key); }
    void onMouseEnter() override { note("enter"); }
    void onMouseExit() override { note("exit"); }
    void onBeginDrag() override { note("begin"); }
    void onStopDrag() override { note("stop"); }
    void onFocusEnter() override { note("focus"); }
    void onFocusExit() override { note("blur"); }

    // One reply serves clicks, the wheel and keys, where anything but notHandled counts as
    // handled. It is public so that a test can change it midway.
    Click answer;

private:
    static std::string pair(int a, int b) { return std::to_string(a) + "," + std::to_string(b); }
    static std::string modifiers(MouseState state) {
        return std::string(state.ctrl ? "ctrl " : "") + (state.shift ? "shift " : "") +
               (state.alt ? "alt " : "");
    }
    // An unsupported key leaves no entry but still gets the usual answer.
    bool noteKey(const std::string& what, Key key) {
        if (key != Key::unsupported)
            note(what + std::to_string(int(key)));
        return answer != Click::notHandled;
    }
    void note(const std::string& event) { log_.push_back(std::string(id()) + " " + event); }

    Log& log_;
};

using Events = std::vector<std::string>;

} // namespace zarvo::test
