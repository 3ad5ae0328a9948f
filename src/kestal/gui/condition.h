#pragma once

// Conditions on parameters, which tell whether a section of the editor is in use.

#include "zarvo/widgets/parameterwatch.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

namespace kestal {

enum class ConditionOp : std::int32_t {
    alwaysTrue,
    alwaysFalse,
    equal,
    notEqual,
    less,
    greater,
    lessOrEqual,
    greaterOrEqual,
};

/// Compares a parameter's plain value with a threshold.
struct Condition {
    ConditionOp op = ConditionOp::alwaysTrue;
    zarvo::Parameter* param = nullptr; ///< only the two constant operations do without
    double value = 0;                  ///< the threshold; truncated for a discrete parameter

    /// What `forceEnable` writes. NaN leaves the choice to it.
    double enableValue = std::numeric_limits<double>::quiet_NaN();

    /// Any thread.
    bool eval() const;

    /// Makes the condition hold, in an edit gesture of its own. False when no value can.
    bool forceEnable() const;

private:
    double threshold() const;
    std::optional<double> enablingValue() const;
};

enum class SubconditionOp : std::int32_t { all, any };

/// A combination of conditions that follows their parameters, and repaints a widget when its truth changes.
class CondLogic {
public:
    static constexpr std::size_t maxConditions = 12;

    /// For a member of `owner`. True until a condition says otherwise.
    template <class Widget>
    explicit CondLogic(Widget& owner) : repaintOwner_([&owner] { owner.Widget::setDirtyWhole(); }) {}

    void add(const Condition& condition);
    void combine(SubconditionOp op);

    bool isTrue() const { return state_; }
    bool isFalse() const { return !state_; }

    /// Forces every condition, however they are combined.
    void forceEnable() const;

private:
    std::span<const Condition> conditions() const { return {conditions_.data(), count_}; }
    bool evaluate() const;
    void update();

    const std::function<void()> repaintOwner_;

    // A listener may be reading while one is added, so a condition never moves, and is counted only when
    // whole.
    std::array<Condition, maxConditions> conditions_;
    std::atomic<std::size_t> count_ = 0;
    std::atomic<SubconditionOp> op_ = SubconditionOp::all;
    std::atomic<bool> state_ = true;

    zarvo::ParameterWatch watch_{[this](zarvo::Parameter&, zarvo::ParameterEvent event) {
        if (event == zarvo::ParameterEvent::changed)
            update();
    }};
};

} // namespace kestal
