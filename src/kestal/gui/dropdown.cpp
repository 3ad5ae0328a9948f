/*
 * Divides the element's height into equal rows, one for each parameter value, and turns a mouse
 * position into a row for hit testing, clicks and highlighting alike. The current item is derived
 * from the parameter whenever it is needed, so no selection is stored that could disagree with it.
 * A click either unfolds the list or writes a value and folds it; drawing then fills a colour
 * buffer and an opacity buffer row by row.
 */
#include "kestal/gui/dropdown.h"

#include "zarvo/graphics/draw.h"
#include "zarvo/widgets/gesture.h"
#include "zarvo/widgets/painting.h"
#include "zarvo/widgets/pictures.h"
#include "zarvo/widgets/plainvalue.h"

namespace kestal {

using namespace zarvo;

UIDropdown::UIDropdown(UIContext& context, IntegerParameter& parameter, const Font& font,
                       std::vector<std::string> labels)
    : UIBufferedElementRaw(context, flagRaw), param_(parameter), font_(font), labels_(std::move(labels)) {
    // Pads missing labels with empty ones and drops surplus ones, leaving one for each item.
    labels_.resize(std::size_t(itemCount()));
    watch_.add(&parameter);
}

void UIDropdown::setImage(OwnedImage<RGBA> picture) {
    picture_ = std::move(picture);
    showPicture_ = true;
    showLabels = false;
    // Drops the old fit. Until reflow makes a new one, drawRow finds no slice within its bounds
    // and draws the rows without a picture.
    resizedPicture_ = {};
}

void UIDropdown::reflow() {
    if (showPicture_)
        fitPicture(resizedPicture_, picture_, width(), itemCount() * rowHeight(), resampling::straightAlpha);
}

int UIDropdown::rowAt(int y) const {
    const int height = rowHeight();
    if (height <= 0)
        return noRow;
    // Rounds down rather than towards zero, so that positions above the element do not land in row
    // 0: with rows of 20 pixels, y = -1 and y = -20 give -1, and y = -21 gives -2.
    return y >= 0 ? y / height : -1 - (-1 - y) / height;
}

bool UIDropdown::contains(int x, int y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return false;
    const int row = rowAt(y);
    // Rows are whole pixels, so a strip may remain below the last: a height of 100 with 3 items
    // gives rows of 33, and y = 99 falls in row 3, outside the items.
    if (open_)
        return row >= 0 && row < itemCount();
    return row == 0 && currentItem() >= 0 && currentItem() < itemCount();
}

void UIDropdown::onMouseEnter() {
    hover_.begin(param_);
}

void UIDropdown::onMouseExit() {
    hover_.end();
    setDirtyWhole();
}

void UIDropdown::setOpen(bool open) {
    open_ = open;
    setDirtyWhole();
}

Click UIDropdown::onMouseClick(int, int y, MouseButton, bool, MouseState mouseState) {
    const int row = rowAt(y);
    if (open_) {
        if (row >= 0 && row < itemCount()) {
            // The reverse of currentItem(): with a minimum of 2, row 3 writes the value 5.
            if (mouseState.alt)
                resetToDefault(param_);
            else
                editPlainValue(param_, param_.minValue() + row);
        }
        // Folds whichever row was hit, even none, and after a reset too.
        setOpen(false);
        return Click::startDrag;
    }
    if (row != 0)
        return Click::notHandled;
    if (mouseState.alt) {
        resetToDefault(param_);
        return Click::startDrag;
    }
    if (currentItem() < 0 || currentItem() >= itemCount())
        return Click::notHandled;
    setOpen(true);
    return Click::startDrag;
}

void UIDropdown::onMouseMove(int, int y, int, int, MouseState) {
    mouseY_ = y;
    setDirtyWhole();
}

void UIDropdown::onFocusExit() {
    if (open_)
        setOpen(false);
}

void UIDropdown::onDrawBufferedRaw(ImageRef<RGBA> color, ImageRef<L8> opacity) {
    // Starts fully transparent, so that a closed list shows nothing below its first row.
    opacity.fill({0});
    const int pointed = rowAt(mouseY_);
    const bool hovered = isHovered();
    if (open_) {
        for (int row = 0; row < itemCount(); ++row) {
            const RGBA background = hovered && row == pointed ? hoverColor
                                    : row == currentItem()    ? selectedColor
                                                              : itemColor;
            drawRow(color, opacity, row, row, background);
        }
    } else {
        drawRow(color, opacity, 0, currentItem(), hovered && pointed == 0 ? selectedColor : itemColor);
    }
}

void UIDropdown::drawRow(ImageRef<RGBA> color, ImageRef<L8> opacity, int row, int item,
                         RGBA background) const {
    const int h = rowHeight();
    const Box box{0, row * h, width(), row * h + h};
    aaFillRectFloat(color, float(box.x1), float(box.y1), float(box.x2), float(box.y2), background);

    if (showPicture_ && h > 0 && item >= 0 &&
        resizedPicture_.bounds().contains(Box::rectangle(0, item * h, width(), h))) {
        // The picture's own alpha weighs it, rounded, over all four channels.
        const ImageRef<const RGBA> slice = resizedPicture_.crop(Box::rectangle(0, item * h, width(), h));
        // Both crops start at the row's top left corner, so the same x and y address both.
        const ImageRef<RGBA> target = color.crop(box.intersection(color.bounds()));
        forEachPixel(std::array{target.bounds()}, [&](int x, int y) {
            const RGBA over = slice(x, y), under = target(x, y);
            const auto mix = [a = int(over.a)](int s, int d) {
                // Adding 127 rounds to nearest: 200 over 100 at alpha 128 is 38427 / 255, which
                // gives 150.
                return std::uint8_t((s * a + d * (255 - a) + 127) / 255);
            };
            target(x, y) = {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b),
                            mix(over.a, under.a)};
        });
    }
    if (showLabels && item >= 0 && item < int(labels_.size()))
        fillText(color, font_, labels_[std::size_t(item)], labelSize, 0, labelColor, float(width()) / 2,
                 float(row * h) + float(h) / 2);
    // The background's alpha sets the opacity of the whole row, picture and label included.
    fillBox(opacity, box, {background.a});
}

} // namespace kestal
