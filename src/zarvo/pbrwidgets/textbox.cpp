#include "zarvo/pbrwidgets/textbox.h"

#include "zarvo/widgets/painting.h"

namespace zarvo {
namespace {

constexpr char32_t typesNothing = 0;
constexpr char32_t typesBackspace = 9;

} // namespace

UITextBox::UITextBox(UIContext& context, const Font& font, int fontSize, RGBA foreground, RGBA background)
    : UIElement(context, flagPBR), font_(font), fontSize_(fontSize), foreground_(foreground),
      background_(background) {}

std::string_view UITextBox::getText() const {
    return {content_.data(), content_.size()};
}

void UITextBox::onMouseEnter() {
    setDirtyWhole();
}

void UITextBox::onMouseExit() {
    editing_ = false;
    setDirtyWhole();
}

Click UITextBox::onMouseClick(int, int, MouseButton, bool, MouseState) {
    editing_ = true;
    setDirtyWhole();
    return Click::startDrag;
}

bool UITextBox::onKeyDown(Key key) {
    if (!editing_)
        return false;
    const char32_t typed = getCharFromKey(key);
    if (typed == typesBackspace) {
        if (!content_.empty())
            content_.popBack();
    } else if (typed != typesNothing) {
        content_.pushBack(char(typed));
    }
    setDirtyWhole();
    return true;
}

void UITextBox::onDrawPBR(ImageRef<RGBA> diffuseLayer, ImageRef<L16>, ImageRef<RGBA>,
                          std::span<const Box> areas) {
    for (const Box area : areas)
        fillBox(diffuseLayer, area, background_);
    fillTextInAreas(diffuseLayer, areas, getText(), {font_, float(fontSize_), letterSpacingPx, foreground_},
                    float(width()) * 0.5f, float(height()) * 0.5f);
}

} // namespace zarvo
