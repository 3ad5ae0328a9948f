#pragma once

#include <chrono>
#include <thread>

namespace support {

/// Asks `condition` until it holds, and answers whether it came to. The limit only matters to a test that
/// fails, so it is generous enough for a machine under heavy load.
template <class Condition>
[[nodiscard]] bool waitUntil(Condition condition, std::chrono::seconds limit = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace support
