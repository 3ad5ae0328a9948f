#pragma once

// The native half of the script module "ui". The machine's user data must be a `WrenSupport`.

#include "wrenvm/vm.h"

namespace zarvo {

class UIElement;

/// The text of assets/scripts/ui.wren.
std::span<const std::uint8_t> uiModuleSource();

/// The body of one of the module's foreign methods, or null.
wrenvm::ForeignMethod wrenUIBindForeignMethod(std::string_view className, bool isStatic,
                                              std::string_view signature);

/// What an instance of the script class `Element` holds: a widget that outlives the machine, or none.
struct ElementHandle final : wrenvm::ForeignData {
    explicit ElementHandle(UIElement* element = nullptr) : widget(element) {}

    UIElement* widget;
};

} // namespace zarvo
