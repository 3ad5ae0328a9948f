#pragma once

#include "zarvo/client/discreteparams.h"
#include "zarvo/graphics/font.h"
#include "zarvo/graphics/ownedimage.h"
#include "zarvo/gui/bufferedelement.h"
#include "zarvo/widgets/gesture.h"
#include "zarvo/widgets/parameterwatch.h"

#include <string>
#include <vector>

namespace kestal {

/// A drop-down list for an integer parameter, one row for each value. Closed, it shows the current item in
/// its first row; a click unfolds it, the next click picks an item, or folds it away outside the items.
class UIDropdown : public zarvo::UIBufferedElementRaw {
public:
    /// One label for each value, from the minimum up. The font must outlive the list.
    UIDropdown(zarvo::UIContext& context, zarvo::IntegerParameter& parameter, const zarvo::Font& font,
               std::vector<std::string> labels);

    zarvo::RGBA itemColor{13, 10, 7, 240};
    zarvo::RGBA hoverColor{145, 127, 104, 240};
    zarvo::RGBA selectedColor{100, 87, 68, 240};
    bool showLabels = true;
    float labelSize = 13;
    zarvo::RGBA labelColor{210, 210, 210, 230};

    /// Shows slices of `picture`, one for each item and stacked like the rows, instead of the labels.
    void setImage(zarvo::OwnedImage<zarvo::RGBA> picture);

    bool isOpen() const { return open_; }

    void reflow() override;
    bool contains(int x, int y) const override;
    void onMouseEnter() override;
    void onMouseExit() override;
    zarvo::Click onMouseClick(int x, int y, zarvo::MouseButton button, bool doubleClick,
                              zarvo::MouseState mouseState) override;
    void onMouseMove(int x, int y, int dx, int dy, zarvo::MouseState mouseState) override;
    void onFocusExit() override;

protected:
    void onDrawBufferedRaw(zarvo::ImageRef<zarvo::RGBA> color, zarvo::ImageRef<zarvo::L8> opacity) override;

private:
    static constexpr int noRow = -1;

    int itemCount() const { return param_.numValues(); }
    int rowHeight() const { return height() / itemCount(); }
    /// The row under y; `noRow` when the rows are thinner than a pixel and so none can be hit.
    int rowAt(int y) const;
    int currentItem() const { return param_.value() - param_.minValue(); }
    void setOpen(bool open);
    void drawRow(zarvo::ImageRef<zarvo::RGBA> color, zarvo::ImageRef<zarvo::L8> opacity, int row, int item,
                 zarvo::RGBA background) const;

    zarvo::IntegerParameter& param_;
    const zarvo::Font& font_;
    std::vector<std::string> labels_;
    bool open_ = false;
    int mouseY_ = 0;
    bool showPicture_ = false;
    zarvo::OwnedImage<zarvo::RGBA> picture_, resizedPicture_;
    zarvo::HoverGesture hover_;
    zarvo::ParameterWatch watch_{zarvo::repaintOnChange<UIBufferedElementRaw>(*this)};
};

} // namespace kestal
