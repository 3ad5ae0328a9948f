/*
 * Feeds consecutive integers in blocks and single samples, so that the value expected at each
 * delay is simply the newest one minus the delay.
 */
#include "zarvo/dsp/delayline.h"

#include <gtest/gtest.h>

#include <numeric>

namespace zarvo {
namespace {

TEST(Delayline, RemembersItsWholeLengthHoweverItIsFed) {
    Delayline<int> line;
    line.resize(8);
    int next = 1;
    for (const int blockSize : {8, 1, 5, 30, 7, 7}) {
        std::vector<int> block(blockSize);
        std::iota(block.begin(), block.end(), next);
        line.feedBuffer(block);
        // Feeds the number after the block: after 1 to 8 comes 9, and delay 8 still finds 1.
        line.feedSample(next += blockSize);
        for (int delay = 0; delay <= 8; ++delay)
            ASSERT_EQ(line.sample(delay), next - delay);
        ++next;
    }
    // Resizing clears the line even when the length stays the same.
    line.resize(8);
    EXPECT_EQ(line.sample(0), 0);
}

} // namespace
} // namespace zarvo
