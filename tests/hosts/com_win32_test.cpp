// A Windows host speaks COM to the library: identifiers in COM's byte order and COM's result codes. The
// expectations are written out as such a host has them, not taken from our own declarations.

#include "host/module.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace hosts {
namespace {

namespace vst3 = zarvo::vst3;

constexpr std::uint32_t noInterface = 0x80004002, invalidArgument = 0x80070057, notImplemented = 0x80004001;

// {7A4D811C-5211-4A1F-AED9-D2EE0B43BF9F}, in memory as COM keeps it, and as the bytes are written.
constexpr vst3::TUID factoryInCOM = {0x1C, 0x81, 0x4D, 0x7A, 0x11, 0x52, 0x1F, 0x4A,
                                     0xAE, 0xD9, 0xD2, 0xEE, 0x0B, 0x43, 0xBF, 0x9F};
constexpr vst3::TUID factoryAsWritten = {0x7A, 0x4D, 0x81, 0x1C, 0x52, 0x11, 0x4A, 0x1F,
                                         0xAE, 0xD9, 0xD2, 0xEE, 0x0B, 0x43, 0xBF, 0x9F};
// {4555A2AB-C123-4E57-9B12-291036878931} and {E831FF31-F2D5-4301-928E-BBEE25697802}, in COM's order.
constexpr vst3::TUID factory3InCOM = {0xAB, 0xA2, 0x55, 0x45, 0x23, 0xC1, 0x57, 0x4E,
                                      0x9B, 0x12, 0x29, 0x10, 0x36, 0x87, 0x89, 0x31};
constexpr vst3::TUID componentInCOM = {0x31, 0xFF, 0x31, 0xE8, 0xD5, 0xF2, 0x01, 0x43,
                                       0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02};

std::uint32_t code(vst3::tresult result) {
    return std::uint32_t(result);
}

TEST(Bundle, AnswersInTheByteOrderAndResultCodesOfCOM) {
    const host::Module module(TARSIN_LIBRARY);
    vst3::IPluginFactory& factory = module.factory();

    void* object = &factory;
    EXPECT_EQ(code(factory.queryInterface(factoryAsWritten, &object)), noInterface);
    EXPECT_EQ(object, nullptr);
    ASSERT_EQ(code(factory.queryInterface(factoryInCOM, &object)), 0u);
    static_cast<vst3::FUnknown*>(object)->release();

    ASSERT_EQ(code(factory.queryInterface(factory3InCOM, &object)), 0u);
    const vst3::Ref<vst3::IPluginFactory3> factory3(static_cast<vst3::IPluginFactory3*>(object));
    EXPECT_EQ(code(factory3->setHostContext(nullptr)), notImplemented);

    vst3::PClassInfo info;
    EXPECT_EQ(code(factory.getClassInfo(1, &info)), invalidArgument);
    ASSERT_EQ(code(factory.getClassInfo(0, &info)), 0u);
    ASSERT_EQ(code(factory.createInstance(info.cid, componentInCOM, &object)), 0u);
    EXPECT_EQ(static_cast<vst3::FUnknown*>(object)->release(), 0u);
    EXPECT_EQ(code(factory.createInstance(info.cid, factoryAsWritten, &object)), noInterface);
    EXPECT_EQ(object, nullptr);
}

} // namespace
} // namespace hosts
