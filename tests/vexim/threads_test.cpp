// The editor decodes its pictures on several threads at once, each into an image of its own.

#include "vexim/jpeg/cjpeg.h"
#include "vexim/pictures.h"
#include "vexim/plugins/png.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace vexim::test {
namespace {

TEST(Load, ThreadsDecodeSideBySide) {
    const Image picture = variedImage(PixelType::RGBA8, 97, 61);
    MemoryFile png;
    ASSERT_TRUE(savePNG(picture, png));
    const std::vector<ByteVector> files = {
        artwork::encodeQOIX(picture), artwork::encodeVXW(variedImage(PixelType::RGB8, 97, 61)),
        ByteVector(png.bytes().begin(), png.bytes().end()), jpeg::cjpeg(97, 61, "-progressive -sample 2x2")};
    std::vector<std::vector<float>> expected;
    for (const ByteVector& file : files) {
        // The references are decoded before any thread starts. An empty one is rejected, because
        // two failed loads would otherwise compare as equal.
        expected.push_back(samplesOf<float>(loaded(file, LOAD_TO_FP32)));
        ASSERT_FALSE(expected.back().empty()) << expected.size();
    }

    std::atomic<int> mismatches = 0;
    {
        // The destructor of each jthread joins it, so the enclosing block ends only when the count
        // is final.
        std::vector<std::jthread> threads;
        for (std::size_t first = 0; first < 2 * files.size(); ++first) {
            // `first` is copied because the loop goes on changing it. Eight threads start at
            // staggered files and decode all four twice, so the same format and different formats
            // overlap.
            threads.emplace_back([&, first] {
                for (std::size_t i = first; i < first + 2 * files.size(); ++i)
                    mismatches += samplesOf<float>(loaded(files[i % files.size()], LOAD_TO_FP32)) !=
                                  expected[i % files.size()];
            });
        }
    }
    EXPECT_EQ(mismatches, 0);
}

} // namespace
} // namespace vexim::test
