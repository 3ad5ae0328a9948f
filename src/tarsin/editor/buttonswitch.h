#pragma once

#include "zarvo/client/discreteparams.h"
#include "zarvo/graphics/font.h"
#include "zarvo/widgets/parameterwidget.h"
#include "zarvo/wren/describe.h"

#include <string_view>

namespace tarsin {

/// A push button for a boolean parameter, on the layers to be lit: its caption in the middle, its height
/// and glow telling the state. A click flips the parameter, and one with Alt restores its default, each
/// within one edit gesture that lasts until the button is released.
class UIButtonSwitch : public zarvo::UIParameterWidget<> {
public:
    /// Copies neither the caption nor the font.
    UIButtonSwitch(zarvo::UIContext& context, zarvo::BoolParameter& parameter, std::string_view caption,
                   const zarvo::Font& captionFont);

    zarvo::RGBA diffuseOn{90, 90, 90, 200}; ///< the caption's colour while on
    zarvo::RGBA diffuseOff{65, 65, 65, 0};
    std::uint16_t depthOn = 65535; ///< of the whole button while on
    std::uint16_t depthOff = 0;
    std::uint8_t emissiveOn = 210; ///< how much the whole button glows while on
    std::uint8_t emissiveOff = 0;
    std::uint8_t emissiveOver = 255; ///< under the mouse, in either state

    static constexpr auto scriptProperties() {
        using zarvo::scriptProperty;
        using W = UIButtonSwitch;
        return std::array{
            scriptProperty<&W::diffuseOn>("diffuseOn"),       scriptProperty<&W::diffuseOff>("diffuseOff"),
            scriptProperty<&W::depthOn>("depthOn"),           scriptProperty<&W::depthOff>("depthOff"),
            scriptProperty<&W::emissiveOn>("emissiveOn"),     scriptProperty<&W::emissiveOff>("emissiveOff"),
            scriptProperty<&W::emissiveOver>("emissiveOver"),
        };
    }

    float captionSize() const { return captionSize_; }
    void setCaptionSize(float pixels);

    zarvo::Click onMouseClick(int x, int y, zarvo::MouseButton button, bool doubleClick,
                              zarvo::MouseState mouseState) override;
    void onStopDrag() override;
    void onDrawPBR(zarvo::ImageRef<zarvo::RGBA> diffuseLayer, zarvo::ImageRef<zarvo::L16> depthLayer,
                   zarvo::ImageRef<zarvo::RGBA> materialLayer, std::span<const zarvo::Box> areas) override;

private:
    bool isOn() const;

    const zarvo::Font& captionFont_;
    std::string_view caption_;
    float captionSize_ = 16;
    bool acceptingClicks_ = true; ///< false from a click until the end of the drag that it starts
};

} // namespace tarsin
