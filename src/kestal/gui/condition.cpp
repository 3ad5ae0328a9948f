/*
 * Tests parameters against thresholds, and can edit them so that the tests pass. `CondLogic`
 * caches the combined result, which `update` works out again after a condition is added, the
 * combination changes or a watched parameter moves. `eval` reads the live values, while
 * `forceEnable` writes them.
 */
#include "kestal/gui/condition.h"

#include "zarvo/core/log.h"
#include "zarvo/widgets/gesture.h"
#include "zarvo/widgets/plainvalue.h"

#include <algorithm>
#include <cmath>

namespace kestal {

using namespace zarvo;

// Truncation is towards zero: 2.9 counts as 2 and -1.5 as -1.
double Condition::threshold() const {
    return param->isDiscrete() ? std::trunc(value) : value;
}

bool Condition::eval() const {
    if (op == ConditionOp::alwaysTrue || op == ConditionOp::alwaysFalse)
        return op == ConditionOp::alwaysTrue;
    if (!param)
        fatalError("A condition has no parameter");

    const double current = plainValueOf(*param);
    switch (op) {
    case ConditionOp::equal: return current == threshold();
    case ConditionOp::notEqual: return current != threshold();
    case ConditionOp::less: return current < threshold();
    case ConditionOp::greater: return current > threshold();
    case ConditionOp::lessOrEqual: return current <= threshold();
    case ConditionOp::greaterOrEqual: return current >= threshold();
    default: fatalError("Unknown condition");
    }
}

// Expects a condition that `eval` has just found false, so past the first test `param` is set and
// `alwaysTrue` cannot occur.
std::optional<double> Condition::enablingValue() const {
    if (op == ConditionOp::alwaysFalse)
        return std::nullopt;
    if (!std::isnan(enableValue))
        return enableValue;

    const PlainRange range = plainRangeOf(*param);
    switch (op) {
    case ConditionOp::notEqual: return threshold() == range.max ? range.min : range.max;
    // On a range of 0 to 10, less than 4 gives 0, but less than 0 has no answer.
    case ConditionOp::less: return threshold() == range.min ? std::nullopt : std::optional(range.min);
    case ConditionOp::greater: return threshold() == range.max ? std::nullopt : std::optional(range.max);
    case ConditionOp::lessOrEqual: return range.min;
    case ConditionOp::greaterOrEqual: return range.max;
    default: return threshold();
    }
}

bool Condition::forceEnable() const {
    if (eval())
        return true;
    const auto target = enablingValue();
    if (target)
        editPlainValue(*param, *target);
    return target.has_value();
}

void CondLogic::add(const Condition& condition) {
    if (count_ == maxConditions)
        fatalError("Too many conditions");
    // Stored before it is counted, and counted before it is watched, so a listener on another
    // thread finds only whole conditions. The final `update` covers a condition that is false
    // already.
    conditions_[count_] = condition;
    ++count_;
    watch_.add(condition.param);
    update();
}

void CondLogic::combine(SubconditionOp op) {
    if (op_.exchange(op) != op)
        update();
}

void CondLogic::forceEnable() const {
    for (const Condition& condition : conditions())
        condition.forceEnable();
}

// With no conditions, `all` holds and `any` does not, so choosing `any` before the first `add`
// makes the state false.
bool CondLogic::evaluate() const {
    return op_ == SubconditionOp::any ? std::ranges::any_of(conditions(), &Condition::eval)
                                      : std::ranges::all_of(conditions(), &Condition::eval);
}

// Looks again after storing: of two threads that update at once, the one with the older result may store
// last.
void CondLogic::update() {
    for (bool holds = evaluate(); state_.exchange(holds) != holds; holds = evaluate())
        repaintOwner_();
}

} // namespace kestal
