#pragma once

#include "zarvo/client/parameter.h"

#include <functional>
#include <vector>

namespace zarvo {

enum class ParameterEvent { changed, editBegan, editEnded, hoverBegan, hoverEnded };

/// Listens to parameters for as long as it lives. Make it a widget's last member: it then stops listening,
/// and waits for the calls under way, before anything that they use is destroyed.
///
/// The handler runs on whichever thread caused the event, the audio thread included, so it may only write
/// atomics and mark the widget dirty. It must call nothing virtual on the widget, whose derived parts may be
/// half built or gone: write `UIElement::setDirtyWhole()`, with the class named.
class ParameterWatch final : private IParameterListener {
public:
    using Handler = std::function<void(Parameter& sender, ParameterEvent event)>;

    explicit ParameterWatch(Handler handler) : handler_(std::move(handler)) {}
    ParameterWatch(const ParameterWatch&) = delete;
    ParameterWatch& operator=(const ParameterWatch&) = delete;
    ~ParameterWatch();

    /// The parameter must outlive the watch. Null, and one that is watched already, add nothing.
    void add(Parameter* parameter);

private:
    void onParameterChanged(Parameter& sender) override { handler_(sender, ParameterEvent::changed); }
    void onBeginParameterEdit(Parameter& sender) override { handler_(sender, ParameterEvent::editBegan); }
    void onEndParameterEdit(Parameter& sender) override { handler_(sender, ParameterEvent::editEnded); }
    void onBeginParameterHover(Parameter& sender) override { handler_(sender, ParameterEvent::hoverBegan); }
    void onEndParameterHover(Parameter& sender) override { handler_(sender, ParameterEvent::hoverEnded); }

    const Handler handler_;
    std::vector<Parameter*> parameters_;
};

/// The handler that most widgets want: `ParameterWatch watch_{repaintOnChange(*this)};`
template <class Widget>
ParameterWatch::Handler repaintOnChange(Widget& widget) {
    return [&widget](Parameter&, ParameterEvent event) {
        if (event == ParameterEvent::changed)
            widget.Widget::setDirtyWhole();
    };
}

} // namespace zarvo
