/*
 * Checks the factory through which a host finds and creates the plug-in: its lifetime, its
 * descriptions and its refusals. Most tests use the shared probe factory, while one fills a
 * CPluginFactory by hand to reach the other registration forms. ProbeClient::latest being null
 * serves as proof that no client is left alive.
 */
#include "probe.h"
#include "zarvo/vst3/abi/text.h"

namespace zarvo::vst3 {
namespace {

Ref<IPluginFactory3> probeFactory() {
    return Ref<IPluginFactory3>(getPluginFactory(ProbeClient::create<false>));
}

TEST(Factory, IsSharedWhileHeldAndRebuiltAfterwards) {
    {
        const auto first = probeFactory(), second = probeFactory();
        EXPECT_EQ(first, second);
        EXPECT_EQ(query<IPluginFactory>(first.get()).get(), first.get());
        EXPECT_EQ(query<IComponent>(first.get()), nullptr);
    }
    // Both references ended with the block above, so this call builds the factory anew. A count of
    // 1 shows that the class was not registered a second time on top of the first.
    EXPECT_EQ(probeFactory()->countClasses(), 1);
    EXPECT_EQ(ProbeClient::latest, nullptr);
}

TEST(Factory, DescribesTheProductInEveryForm) {
    const auto factory = probeFactory();
    PFactoryInfo vendor;
    factory->getFactoryInfo(&vendor);
    // The vendor field holds 64 characters. The text is cut to 63 so that its terminator still
    // fits.
    EXPECT_STREQ(vendor.vendor, "A maker whose name goes on and on, for longer than any host has");
    EXPECT_STREQ(vendor.url, "https://example.com");

    PClassInfo2 info;
    ASSERT_EQ(factory->getClassInfo2(0, &info), kResultOk);
    EXPECT_STREQ(info.category, "Audio Module Class");
    EXPECT_STREQ(info.subCategories, "Fx|Pitch Shift");
    EXPECT_STREQ(info.version, "1.2.3");

    PClassInfoW wide;
    ASSERT_EQ(factory->getClassInfoUnicode(0, &wide), kResultOk);
    EXPECT_EQ(wide.cid, info.cid);
    EXPECT_EQ(narrow(wide.name), "Probe");
    EXPECT_EQ(narrow(wide.sdkVersion), "VST 3.6.11");

    EXPECT_EQ(factory->getClassInfo2(1, &info), kInvalidArgument);
    EXPECT_EQ(factory->getClassInfoUnicode(-1, &wide), kInvalidArgument);
    EXPECT_EQ(factory->getClassInfo(0, nullptr), kInvalidArgument);
}

TEST(Factory, LeavesNoInstanceBehindWhenItRefuses) {
    const auto factory = probeFactory();
    PClassInfo info;
    factory->getClassInfo(0, &info);
    for (const auto& [cid, wanted] : {std::pair{info.cid, IPlugView::iid}, {TUID{}, IComponent::iid}}) {
        // Starts as a non-null pointer, so the null check below proves that a refusal clears it.
        void* object = &info;
        EXPECT_EQ(factory->createInstance(cid, wanted, &object), kNoInterface);
        EXPECT_EQ(object, nullptr);
        EXPECT_EQ(ProbeClient::latest, nullptr);
    }
}

TEST(Factory, TakesClassesInTheOtherTwoForms) {
    CPluginFactory factory({});
    const auto createNothing = [](void*) -> FUnknown* { return nullptr; };
    // A class without a create function is refused and takes no index, so "Plain" becomes class 0
    // and "Wide" class 1.
    EXPECT_FALSE(factory.registerClass(PClassInfo{}, nullptr));
    EXPECT_TRUE(factory.registerClass(PClassInfo{{1}, 1, "", "Plain"}, createNothing));
    EXPECT_TRUE(factory.registerClass(PClassInfoW{{2}, 1, "", u"Wide", 0, "", u"", u"", u""}, createNothing));

    PClassInfo info;
    PClassInfoW wide;
    factory.getClassInfoUnicode(0, &wide);
    EXPECT_EQ(narrow(wide.name), "Plain");
    // A narrow description can be widened, as above, but a class registered in wide form is not
    // offered in narrow form.
    EXPECT_EQ(factory.getClassInfo(1, &info), kResultFalse);
    void* object;
    EXPECT_EQ(factory.createInstance({2}, IComponent::iid, &object), kNoInterface);
}

TEST(InterfaceID, HasTheByteOrderOfCOMOnWindows) {
    // COM stores the first 32 bits and the next two 16-bit words with their low byte first, so
    // 0x01020304 becomes 4, 3, 2, 1 and 0x05060708 becomes 6, 5, 8, 7. The last eight bytes keep
    // their order.
    const TUID com = {4, 3, 2, 1, 6, 5, 8, 7, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(interfaceID(0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10, true), com);
}

} // namespace
} // namespace zarvo::vst3
