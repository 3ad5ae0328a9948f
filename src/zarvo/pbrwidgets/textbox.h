#pragma once

#include "zarvo/core/vec.h"
#include "zarvo/graphics/font.h"
#include "zarvo/gui/element.h"

#include <string_view>

namespace zarvo {

/// A one-line text field. It takes the keys from a click until the mouse leaves it.
class UITextBox : public UIElement {
public:
    /// The font must outlive the box.
    UITextBox(UIContext& context, const Font& font, int fontSize, RGBA foreground, RGBA background);

    bool isEditing() const { return editing_; }

    /// Bytes, as typed.
    std::string_view getText() const;

    void onMouseEnter() override;
    void onMouseExit() override;
    Click onMouseClick(int x, int y, MouseButton button, bool doubleClick, MouseState mouseState) override;
    bool onKeyDown(Key key) override;
    void onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer, ImageRef<RGBA> materialLayer,
                   std::span<const Box> areas) override;

private:
    static constexpr float letterSpacingPx = 0.5f;

    const Font& font_;
    int fontSize_;
    RGBA foreground_, background_;
    bool editing_ = false;
    Vec<char> content_;
};

} // namespace zarvo
