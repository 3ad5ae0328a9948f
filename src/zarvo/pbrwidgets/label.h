/*
 * Declares a label whose setters share one path: each goes through change, which stores the value
 * and asks for a redraw, while the mouse and drag events redraw it only as a link. Font, text and
 * URL are kept by reference, so their owners must keep them alive as long as the label may use
 * them.
 */
#pragma once

#include "zarvo/graphics/font.h"
#include "zarvo/gui/element.h"
#include "zarvo/pbrwidgets/link.h"
#include "zarvo/wren/describe.h"

#include <string_view>

namespace zarvo {

/// One line of centred text on the diffuse layer, which can serve as a link.
/// It copies neither its font nor its texts.
class UILabel : public UIElement {
public:
    UILabel(UIContext& context, const Font& font, std::string_view text);

    /// A clickable label lights up under the mouse and opens `targetURL`.
    bool clickable = false;
    // Read when a click comes, so a new value needs no redraw.
    std::string_view targetURL = placeholderURL;

    static constexpr auto scriptProperties() {
        return std::array{scriptProperty<&UILabel::clickable>("clickable")};
    }

    const Font& font() const { return *font_; }
    std::string_view text() const { return text_; }
    float textSize() const { return textSize_; }
    float letterSpacing() const { return letterSpacing_; }
    RGBA textColor() const { return textColor_; }

    void setFont(const Font& font) { change(font_, &font); }
    void setText(std::string_view text) { change(text_, text); }
    void setTextSize(float pixels) { change(textSize_, pixels); }
    void setLetterSpacing(float pixels) { change(letterSpacing_, pixels); }
    void setTextColor(RGBA color) { change(textColor_, color); }

    void onMouseEnter() override { repaintLink(); }
    void onMouseExit() override { repaintLink(); }
    void onBeginDrag() override { repaintLink(); }
    void onStopDrag() override { repaintLink(); }
    Click onMouseClick(int x, int y, MouseButton button, bool doubleClick, MouseState mouseState) override;
    void onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer, ImageRef<RGBA> materialLayer,
                   std::span<const Box> areas) override;

private:
    // Both arguments must deduce the same T, which is why setFont passes an address to match the
    // pointer field. Values are not compared, so storing an equal one also redraws.
    template <class T>
    void change(T& field, T value) {
        setDirtyWhole();
        field = value;
    }

    void repaintLink();
    int linkGlow() const;

    const Font* font_;
    std::string_view text_;
    float textSize_ = 16;
    float letterSpacing_ = 0;
    RGBA textColor_;
};

} // namespace zarvo
