#pragma once

#include "tarsin/engine/bands.h"
#include "zarvo/client/floatparams.h"
#include "zarvo/gui/element.h"
#include "zarvo/widgets/drag.h"
#include "zarvo/widgets/gesture.h"
#include "zarvo/widgets/parameterwatch.h"
#include "zarvo/wren/describe.h"

#include <array>
#include <atomic>
#include <span>

namespace tarsin {

/// The tank's eight damping gains as eight sliders side by side, on the layers to be lit. A click sets a
/// band to the mouse's height and a drag then moves it; a drag with the right button paints across the
/// bands. The empty part above a band's handle changes colour while that band of the tank resonates.
class TarsinDampWidget : public zarvo::UIElement {
public:
    /// From the lowest band up.
    TarsinDampWidget(zarvo::UIContext& context, std::span<zarvo::FloatParameter* const, numBands> bands);

    zarvo::RGBA handleDiffuse{}; ///< alpha: how much it glows
    zarvo::RGBA handleDiffuseHovered{};
    zarvo::RGBA handleDiffuseDragged{};
    zarvo::RGBA handleMaterial{};
    std::uint16_t handleDepth = 0;  ///< at a handle's middle row
    std::uint16_t handleDepth2 = 0; ///< at its top and bottom rows
    zarvo::RGBA trailDiffuse{};     ///< below a handle
    std::uint16_t trailDepth = 0;
    zarvo::RGBA holeDiffuse{}; ///< above a handle
    zarvo::RGBA holeDiffuseResonate{};
    float marginAmt = 0.25f; ///< the gap between columns, a share of a column's width
    float sensitivity = 1;

    static constexpr auto scriptProperties() {
        using zarvo::scriptProperty;
        using W = TarsinDampWidget;
        return std::array{
            scriptProperty<&W::handleDiffuse>("handleDiffuse"),
            scriptProperty<&W::handleDiffuseHovered>("handleDiffuseHovered"),
            scriptProperty<&W::handleDiffuseDragged>("handleDiffuseDragged"),
            scriptProperty<&W::handleMaterial>("handleMaterial"),
            scriptProperty<&W::handleDepth>("handleDepth"),
            scriptProperty<&W::handleDepth2>("handleDepth2"),
            scriptProperty<&W::trailDiffuse>("trailDiffuse"),
            scriptProperty<&W::trailDepth>("trailDepth"),
            scriptProperty<&W::holeDiffuse>("holeDiffuse"),
            scriptProperty<&W::holeDiffuseResonate>("holeDiffuseResonate"),
            scriptProperty<&W::marginAmt>("marginAmt"),
            scriptProperty<&W::sensitivity>("sensitivity"),
        };
    }

    /// Which bands of the tank resonate, from the lowest up. Repaints the columns whose flag changed.
    /// Animation thread.
    void sendValues(std::span<const bool, numBands> resonating);

    /// The column of a band, from the top of the widget to its bottom.
    zarvo::Box getRect(int band) const;

    /// The band under a point, or -1.
    int hit(int x, int y) const;

    void reflow() override;
    void onMouseExit() override { setHoveredParameter(-1, nullptr); }
    void onMouseMove(int x, int y, int dx, int dy, zarvo::MouseState mouseState) override;
    zarvo::Click onMouseClick(int x, int y, zarvo::MouseButton button, bool doubleClick,
                              zarvo::MouseState mouseState) override;
    void onBeginDrag() override { setDirtyWhole(); }
    void onMouseDrag(int x, int y, int dx, int dy, zarvo::MouseState mouseState) override;
    void onStopDrag() override;
    void onDrawPBR(zarvo::ImageRef<zarvo::RGBA> diffuseLayer, zarvo::ImageRef<zarvo::L16> depthLayer,
                   zarvo::ImageRef<zarvo::RGBA> materialLayer, std::span<const zarvo::Box> areas) override;

private:
    /// The parts of a column for a value: the handle, what lies below it and what lies above it.
    struct Column {
        zarvo::Box handle, trail, hole;
    };

    Column columnFor(int band, float value) const;
    int identify(const zarvo::Parameter& parameter) const;
    void setPartDirty(int band);
    float convertYToNormalizedParamValue(int y) const;
    void setHoveredParameter(int band, zarvo::FloatParameter* parameter);
    zarvo::RGBA handleColor(int band) const;
    void drawHandleDepth(zarvo::ImageRef<zarvo::L16> depthLayer, zarvo::Box handle, zarvo::Box area) const;

    const std::array<zarvo::FloatParameter*, numBands> bandParams_;
    std::array<bool, numBands> resonates_{};

    // A listener may mark a column dirty from any thread, so the geometry that it reads is atomic.
    std::atomic<int> columnWidth_ = 0, columnGap_ = 0, columnOffset_ = 0;

    int pressedBand_ = 0; ///< the band plus one; 0 while no drag is under way
    bool paintMode_ = false;
    int hoveredIndex_ = -1;
    zarvo::EditGesture edit_;
    zarvo::HoverGesture hover_;
    zarvo::SliderLogic drag_;

    zarvo::ParameterWatch watch_{[this](zarvo::Parameter& sender, zarvo::ParameterEvent event) {
        if (event != zarvo::ParameterEvent::editBegan && event != zarvo::ParameterEvent::editEnded)
            setPartDirty(identify(sender));
    }};
};

} // namespace tarsin
