/*
 * A bare editor whose background is the same everywhere, so that whatever stands out in its pixels
 * comes from the widgets. Tests put widgets on it with `add`, and `onDrawPBR` paints the three
 * layers beneath them.
 */
#pragma once

#include "zarvo/gui/graphics.h"

#include <utility>

namespace support {

/// An editor that is a flat, even surface to put widgets on.
class PlainEditor : public zarvo::GUIGraphics {
public:
    static constexpr zarvo::RGBA backgroundDiffuse{90, 90, 90, 0};
    static constexpr zarvo::RGBA backgroundMaterial{128, 25, 128, 255};

    explicit PlainEditor(const zarvo::SizeConstraints& constraints)
        : GUIGraphics(constraints, zarvo::flagPBR) {}
    explicit PlainEditor(zarvo::Size size) : PlainEditor(zarvo::SizeConstraints::fixed(size)) {}
    // Closes here, while the object is still a `PlainEditor`; in the base's destructor the
    // override below would no longer be reached.
    ~PlainEditor() override { closeUI(); }

    /// Makes a `Widget(context, arguments...)` and places it.
    template <class Widget, class... Arguments>
    Widget& add(zarvo::Box box, Arguments&&... arguments) {
        // The editor takes over ownership, so the reference must not be used after the editor is
        // gone.
        Widget& widget = addChild(zarvo::mallocNew<Widget>(context(), std::forward<Arguments>(arguments)...));
        widget.setPosition(box);
        return widget;
    }

    void onDrawPBR(zarvo::ImageRef<zarvo::RGBA> diffuse, zarvo::ImageRef<zarvo::L16> depth,
                   zarvo::ImageRef<zarvo::RGBA> material, std::span<const zarvo::Box> areas) override {
        // Fills the given areas only; the rest of the layers keeps what was drawn before.
        for (const zarvo::Box area : areas) {
            diffuse.crop(area).fill(backgroundDiffuse);
            depth.crop(area).fill(zarvo::defaultDepth);
            material.crop(area).fill(backgroundMaterial);
        }
    }
};

} // namespace support
