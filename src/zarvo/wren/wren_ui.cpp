/*
 * Implements the foreign methods of the script classes UI and Element. wrenUIBindForeignMethod
 * looks a signature up in one of two tables. The entries for Element mostly go through onWidget or
 * onProperty, which find the widget in slot 0 and check it before the small function behind them
 * runs. Unsuitable values for position, visibility or order are ignored, whereas a missing widget
 * or property fails the call.
 */
#include "zarvo/wren/wren_ui.h"

#include "zarvo/gui/element.h"
#include "zarvo/wren/properties.h"
#include "zarvo/wren/wrensupport.h"

namespace zarvo {

using wrenvm::Slots;
using wrenvm::Value;
using wrenvm::Vm;

namespace {

// Beyond any screen, and small enough for the sum or the product of two coordinates to fit an int.
constexpr double maxCoordinate = 16384;

IUIContext& contextOf(Vm& vm) {
    return WrenSupport::of(vm).uiContext();
}

ElementHandle* handleOf(Slots slots) {
    // The cast gives null when the receiver's data is null or is some other kind of ForeignData.
    return dynamic_cast<ElementHandle*>(slots[0].foreignData());
}

UIElement* widgetOf(Slots slots) {
    const ElementHandle* handle = handleOf(slots);
    return handle ? handle->widget : nullptr;
}

Value findIdAndBecomeThat(Vm& vm, Slots slots) {
    const auto id = slots[1].string();
    if (!id)
        return vm.fail("Id must be a string.");
    // The handle is changed in place, so the same script object refers to the new widget from here
    // on. If the lookup gives null, the handle is emptied and later onWidget calls fail.
    if (ElementHandle* handle = handleOf(slots))
        handle->widget = contextOf(vm).getElementById(*id);
    return {};
}

/// A foreign method of `Element` that needs a widget.
template <auto method>
Value onWidget(Vm& vm, Slots slots) {
    UIElement* widget = widgetOf(slots);
    return widget ? method(*widget, slots) : vm.fail("Element holds no widget.");
}

Value width(UIElement& widget, Slots) {
    return widget.width();
}

Value height(UIElement& widget, Slots) {
    return widget.height();
}

Value setPosition(UIElement& widget, Slots slots) {
    // Fractions are cut, so 12.7 becomes 12, while 20000 gives nothing. Two coordinates at the
    // limit add up to 32768 and multiply to 268435456.
    const auto pixels = [&](int slot) { return truncated<int>(slots[slot], -maxCoordinate, maxCoordinate); };
    // All four numbers must be usable or the widget stays where it is. Negative sizes become 0,
    // but x and y may be negative.
    if (const auto x = pixels(1), y = pixels(2), w = pixels(3), h = pixels(4); x && y && w && h)
        widget.setPosition(Box::rectangle(*x, *y, std::max(*w, 0), std::max(*h, 0)));
    return {};
}

Value setVisibility(UIElement& widget, Slots slots) {
    if (slots[1].isBool())
        widget.setVisible(slots[1].isTrue());
    return {};
}

Value setZOrder(UIElement& widget, Slots slots) {
    if (const auto z = truncated<std::int32_t>(slots[1]))
        widget.setZOrder(*z);
    return {};
}

template <class Item>
const Item* itemAt(std::span<const Item> items, Value index) {
    const auto position = truncated<std::int32_t>(index);
    // The cast turns a negative position into a huge one, so the single comparison covers both
    // ends. An empty span gives null for any index.
    return position && std::size_t(*position) < items.size() ? &items[*position] : nullptr;
}

/// A foreign method of `Element` whose first two arguments are a class index and a property index. Any
/// script can call it, so they may well name nothing, or a property of another class than the widget's.
template <auto method>
Value onProperty(Vm& vm, Slots slots) {
    UIElement* widget = widgetOf(slots);
    const ScriptExportClass* exported = itemAt(WrenSupport::of(vm).exportedClasses(), slots[1]);
    const ScriptPropertyDesc* description = exported ? itemAt(exported->properties(), slots[2]) : nullptr;
    // The widget is tested first because typeid throws on a dereferenced null pointer. The class
    // must match exactly, since the description would otherwise be used to find a field in an
    // object of another class.
    if (!widget || !description || typeid(*widget) != exported->concreteClassInfo())
        return vm.fail("Element has no such property.");
    // Slot 0 is the receiver and slots 1 and 2 are the indices, so arguments[0] in the functions
    // below is the script's third argument.
    return method(ScriptProperty(*widget, *description), slots.subspan(3));
}

Value setProperty(ScriptProperty property, Slots arguments) {
    property.set(arguments[0]);
    return {};
}

Value setPropertyRGBA(ScriptProperty property, Slots arguments) {
    // setPropRGBA_ takes six arguments; without the two indices, exactly the four channels remain.
    property.setColor(arguments.first<4>());
    return {};
}

Value getProperty(ScriptProperty property, Slots) {
    return property.get();
}

Value getPropertyRGBA(ScriptProperty property, Slots arguments) {
    return property.getChannel(arguments[0]);
}

struct Binding {
    std::string_view signature;
    wrenvm::ForeignMethod body;
};

constexpr Binding uiStatics[] = {
    {"width", [](Vm& vm, Slots) -> Value { return contextOf(vm).getUISizeInPixelsUser().width; }},
    {"height", [](Vm& vm, Slots) -> Value { return contextOf(vm).getUISizeInPixelsUser().height; }},
    {"defaultWidth", [](Vm& vm, Slots) -> Value { return contextOf(vm).getDefaultUIWidth(); }},
    {"defaultHeight", [](Vm& vm, Slots) -> Value { return contextOf(vm).getDefaultUIHeight(); }},
};

// The signatures must match the script's declarations character by character, including the number
// of underscores. findIdAndBecomeThat is bound without onWidget because it must also work on a
// handle that is still empty.
constexpr Binding elementMethods[] = {
    {"findIdAndBecomeThat_(_)", findIdAndBecomeThat},
    {"width", onWidget<width>},
    {"height", onWidget<height>},
    {"setPosition_(_,_,_,_)", onWidget<setPosition>},
    {"setVisibility_(_)", onWidget<setVisibility>},
    {"setZOrder_(_)", onWidget<setZOrder>},
    {"setProp_(_,_,_)", onProperty<setProperty>},
    {"setPropRGBA_(_,_,_,_,_,_)", onProperty<setPropertyRGBA>},
    {"getProp_(_,_)", onProperty<getProperty>},
    {"getPropRGBA_(_,_,_)", onProperty<getPropertyRGBA>},
};

wrenvm::ForeignMethod find(std::span<const Binding> bindings, std::string_view signature) {
    for (const Binding& binding : bindings) {
        if (binding.signature == signature)
            return binding.body;
    }
    return nullptr;
}

} // namespace

wrenvm::ForeignMethod wrenUIBindForeignMethod(std::string_view className, bool isStatic,
                                              std::string_view signature) {
    if (className == "UI" && isStatic)
        return find(uiStatics, signature);
    // isStatic is not consulted for Element. A method of UI that is not static also arrives here
    // and gets null.
    return className == "Element" ? find(elementMethods, signature) : nullptr;
}

} // namespace zarvo
