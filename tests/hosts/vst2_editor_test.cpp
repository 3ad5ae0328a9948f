// The VST2 library's editor, opened through the dispatcher in a host's X window, as a Linux host that
// loads VST2 libraries would open it.

#include "host/vst2plugin.h"
#include "support/waiting.h"
#include "support/xserver.h"

#include <gtest/gtest.h>

#include <set>

namespace hosts {
namespace {

namespace vst2 = zarvo::vst2;

/// A blank or black window shows one or two colours, the editor thousands.
int coloursShown(const support::ParentWindow& window) {
    const auto picture = window.screenshot();
    std::set<std::uint32_t> colours;
    for (int y = 0; y < picture.height; y += 2)
        for (const zarvo::RGBA pixel : picture.row(y))
            colours.insert(pixel.r << 16 | pixel.g << 8 | pixel.b);
    return int(colours.size());
}

TEST(VST2Editor, OpensInTheHostsWindowAndClosesAgain) {
    const support::XServer server;
    host::Vst2Plugin plugin(TARSIN_VST2_LIBRARY);
    vst2::ERect* rect = nullptr;
    ASSERT_EQ(plugin.dispatch(vst2::effEditGetRect, 0, 0, &rect), 1);
    const int width = rect->right - rect->left, height = rect->bottom - rect->top;
    EXPECT_EQ(width, 882);
    EXPECT_EQ(height, 585);

    support::ParentWindow parent(zarvo::Box::rectangle(0, 0, width, height));
    for (int opening = 0; opening < 2; ++opening) {
        ASSERT_EQ(plugin.dispatch(vst2::effEditOpen, 0, 0, parent.handle()), 1);
        EXPECT_TRUE(support::waitUntil([&] {
            return parent.childArea() == zarvo::Box{0, 0, width, height};
        }));
        EXPECT_TRUE(support::waitUntil([&] { return coloursShown(parent) > 1000; }))
            << coloursShown(parent) << " colours at opening " << opening;
        ASSERT_EQ(plugin.dispatch(vst2::effEditClose), 1);
        EXPECT_TRUE(support::waitUntil([&] { return parent.childArea().empty(); }));
    }
    // A host may close the instance with its editor open.
    ASSERT_EQ(plugin.dispatch(vst2::effEditOpen, 0, 0, parent.handle()), 1);
}

} // namespace
} // namespace hosts
