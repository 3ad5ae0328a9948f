/*
 * Keeps widgets paired with a tab number and, on each selection, makes visible those whose number
 * matches the selected index.
 */
#include "kestal/gui/tabbar.h"

namespace kestal {

using namespace zarvo;

void UITabBar::addWidget(UIElement& widget, int tab) {
    tabs_.emplace_back(&widget, tab);
    show(widget, tab == currentValue());
}

void UITabBar::onSelect(int index) {
    for (const auto& [widget, tab] : tabs_)
        show(*widget, tab == index);
}

void UITabBar::show(UIElement& widget, bool visible) {
    if (widget.visible() != visible)
        widget.setVisible(visible);
}

} // namespace kestal
