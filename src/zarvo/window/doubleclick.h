#pragma once

#include <chrono>
#include <cstdlib>
#include <optional>

namespace zarvo {

/// Tells double clicks from single ones, for a platform that reports only presses.
class DoubleClickDetector {
public:
    struct Press {
        unsigned button;
        int x, y;
        std::chrono::microseconds time;
    };

    /// Whether `press` repeats the press before it: the same button, soon after, in nearly the same place.
    bool isDouble(Press press) {
        const bool repeats =
            last_ && press.button == last_->button && press.time - last_->time <= maxInterval &&
            std::abs(press.x - last_->x) <= maxDistance && std::abs(press.y - last_->y) <= maxDistance;
        last_ = press;
        return repeats;
    }

private:
    static constexpr std::chrono::milliseconds maxInterval{500};
    static constexpr int maxDistance = 4;

    std::optional<Press> last_;
};

} // namespace zarvo
