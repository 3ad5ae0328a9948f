/*
 * Carries value changes between the host, the editor and the listeners, while the subclass stores
 * and formats the value. A change from the host reaches only the listeners, so it isn't echoed;
 * one from the editor reaches the host first, then them.
 */
#include "zarvo/client/parameter.h"

#include "zarvo/client/host.h"
#include "zarvo/core/math.h"

namespace zarvo {

Parameter::Parameter(int index, std::string_view name, std::string_view label)
    : index_(index), name_(name), label_(label) {}

Parameter& Parameter::nonAutomatable() {
    automatable_ = false;
    return *this;
}

void Parameter::setNormalized(double normalized) {
    if (!std::isnan(normalized))
        store(clamp01(normalized));
}

void Parameter::setFromHost(double normalized) {
    if (editCount_ > 0 || std::isnan(normalized))
        return;
    setNormalized(normalized);
    listeners_.notify(&IParameterListener::onParameterChanged, *this);
}

void Parameter::setFromGUINormalized(double normalized) {
    // Checked here as well because `setNormalized` would merely skip the store, and the old value
    // would still be announced as an edit.
    if (std::isnan(normalized))
        return;
    setNormalized(normalized);
    announceEdit();
}

void Parameter::announceEdit() {
    if (host_)
        host_->paramAutomate(index_, float(getNormalized()));
    listeners_.notify(&IParameterListener::onParameterChanged, *this);
}

void Parameter::beginParamEdit() {
    // Counted before the host hears of the gesture, so a value it sends in answer is already
    // ignored. `endParamEdit` mirrors this by counting down last.
    ++editCount_;
    if (host_)
        host_->beginParamEdit(index_);
    listeners_.notify(&IParameterListener::onBeginParameterEdit, *this);
}

void Parameter::endParamEdit() {
    if (host_)
        host_->endParamEdit(index_);
    listeners_.notify(&IParameterListener::onEndParameterEdit, *this);
    --editCount_;
}

void Parameter::beginParamHover() {
    listeners_.notify(&IParameterListener::onBeginParameterHover, *this);
}

void Parameter::endParamHover() {
    listeners_.notify(&IParameterListener::onEndParameterHover, *this);
}

void Parameter::stringFromNormalizedValue(double normalized, std::span<char> text) const {
    format(clamp01(normalized), text);
}

} // namespace zarvo
