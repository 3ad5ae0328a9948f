/*
 * Embeds the VM in a host and checks what passes between them: foreign objects, heap settings and
 * the dollar operator. Token counts its instances, and withTokens binds it to the script's class
 * of that name, so a test learns from the counters what the collector has freed and when. The
 * counters are static, so a rig must be gone before the next one's tokens are counted.
 */
#include "scriptrig.h"

namespace wrenvm {
namespace {

/// Counts its living instances, which shows what the collector has done.
struct Token final : ForeignData {
    explicit Token(double itsNumber) : number(itsNumber) { mostAlive = std::max(mostAlive, ++alive); }
    ~Token() override { --alive; }

    static inline int alive = 0, mostAlive = 0;
    double number;
};

// The receiver is cast without a check. This relies on withTokens, which binds the function only
// to the instance method of Token in main.
Value describeToken(Vm& vm, Slots slots) {
    const auto prefix = slots[1].string();
    if (!prefix)
        return vm.fail("Prefix must be a string.");
    return vm.newString(std::string(*prefix) +
                        std::to_string(int(static_cast<Token*>(slots[0].foreignData())->number)));
}

Configuration withTokens(Configuration configuration) {
    // Only the peak is reset. The count of living tokens has to fall to 0 by itself when the
    // previous rig is destroyed.
    Token::mostAlive = 0;
    configuration.bindForeignClassFn = [](Vm&, std::string_view, std::string_view) -> ForeignAllocator {
        return [](Vm&, Slots slots) -> std::unique_ptr<ForeignData> {
            // Slot 1 holds the first constructor argument, so Token.new(7) gets number 7.
            return std::make_unique<Token>(slots[1].number());
        };
    };
    configuration.bindForeignMethodFn = [](Vm&, std::string_view module, std::string_view type, bool isStatic,
                                           std::string_view signature) {
        return module == "main" && type == "Token" && !isStatic && signature == "describe(_)" ? describeToken
                                                                                              : nullptr;
    };
    return configuration;
}

constexpr std::string_view tokenClass =
    "foreign class Token {\nconstruct new(n) {}\nforeign describe(prefix)\n}";

TEST(Embedding, ForeignObjectsLiveAsLongAsTheyAreReachable) {
    {
        ScriptRig rig(withTokens(collectAlways));
        rig.run(tokenClass);
        EXPECT_EQ(rig.run("var kept = {1: [Token.new(7)]}\nSystem.print(kept[1][0].describe(\"no. \"))"),
                  "no. 7");
        EXPECT_EQ(rig.run("kept[1][0].describe(1)"), "Prefix must be a string.");
        // The list contains itself and nothing reaches it once the block ends, so counting
        // references would never free it. Token 7 stays, held through the map and its list.
        rig.run("{\nvar cycle = [Token.new(0)]\ncycle.add(cycle)\n}\nSystem.gc()");
        EXPECT_EQ(Token::alive, 1);
    }
    // Destroying the rig releases even what the script still held.
    EXPECT_EQ(Token::alive, 0);
}

TEST(Embedding, HeapSettingsPaceTheCollector) {
#ifdef WRENVM_COLLECT_AT_EVERY_ALLOCATION
    GTEST_SKIP() << "This build collects after every allocation, whatever the settings.";
#endif
    constexpr std::size_t megabyte = 1 << 20;
    // Each turn drops a token and 100 KB, so the most tokens alive tell the longest gap between collections.
    const auto longestGap = [](std::size_t initial, std::size_t minimum, std::size_t growth) {
        ScriptRig rig(
            withTokens({.initialHeapSize = initial, .minHeapSize = minimum, .heapGrowthPercent = growth}));
        rig.run(tokenClass);
        rig.run("var kept = \"x\" * 1e6\nfor (i in 1..100) [Token.new(i), \"x\" * 1e5]");
        return Token::mostAlive;
    };
    EXPECT_LE(longestGap(0, 0, 0), 2);
    // The kept string takes 1 MB of the 5 MiB, and the remaining 4.24 MB hold about 42 turns of
    // 100 KB, a little fewer with overhead. Likewise 3 MiB leave 2.15 MB, or about 21 turns.
    EXPECT_NEAR(longestGap(5 * megabyte, 0, 0), 41, 3);
    EXPECT_NEAR(longestGap(0, 3 * megabyte, 0), 20, 3);
    EXPECT_NEAR(longestGap(0, 0, 200), 26, 4);
}

TEST(Embedding, DollarHandsItsStringToTheHostWhichCannotReenter) {
    ScriptRig rig({.dollarOperatorFn = [](Vm& vm, Slots slots) {
        // The callback runs inside the outer script. The nested call has to be refused without
        // printing and without disturbing that script, whose output is checked below.
        EXPECT_EQ(vm.interpret("main", "System.print(\"nested\")"), InterpretResult::runtimeError);
        return vm.newString(std::string(*slots[0].string()) + "!");
    }});
    EXPECT_EQ(rig.run("System.print($\"a\" + $$\"b\".trim())"), "a!b!!");
}

} // namespace
} // namespace wrenvm
