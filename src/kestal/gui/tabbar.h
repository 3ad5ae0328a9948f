#pragma once

#include "kestal/gui/pushradio.h"

#include <vector>

namespace kestal {

/// A push radio whose buttons are tabs: each shows the widgets registered for it and hides the others.
class UITabBar : public UIPushRadio {
public:
    using UIPushRadio::UIPushRadio;

    /// Shows `widget` exactly while `tab` is selected. The widget must outlive the bar.
    void addWidget(zarvo::UIElement& widget, int tab);

protected:
    void onSelect(int index) override;

private:
    static void show(zarvo::UIElement& widget, bool visible);

    std::vector<std::pair<zarvo::UIElement*, int>> tabs_;
};

} // namespace kestal
