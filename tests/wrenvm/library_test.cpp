/*
 * Checks the built-in classes by printing the results of script expressions and comparing the
 * transcripts. Stateless expressions go through expectValues, which builds the whole list before
 * printing its first element; scripts that change objects or depend on output order go through
 * expectTranscripts. Both end up running each script under default and zero heap settings.
 */
#include "scriptrig.h"

namespace wrenvm {
namespace {

TEST(CoreLibrary, ObjectsAndClasses) {
    expectValues({
        {"1.type, Num.type, Num.type.type, Class.type, List.supertype, Object.supertype, Num.type.supertype",
         "Num|Num metaclass|Class|Class|Sequence|null|Class"},
        {"\"a\" == \"a\", [] == [], (1..2) == (1..2), (1..2) != (1...2), null == false, 1 == \"1\"",
         "true|false|true|true|false|false"},
        {"Object.same(1, 1), Num.nan == Num.nan, Fn.new {}, null is Null, System.isDebugBuild, $\"id\"",
         "true|false|<fn>|true|false|null"},
    });
    // System.write(3) runs while the argument list is being built, so its 3 appears before
    // printAll prints the returned 3: 12, 3, 3 make 1233. Aborting with null ends the script
    // without adding an error to the transcript.
    expectTranscripts({
        {"System.writeAll([1, 2])\nSystem.printAll([System.write(3)])\nSystem.print()\nSystem.print(4)",
         "1233||4"},
        {"class A {\nstatic toString { 1 }\n}\nSystem.print(A)\nFiber.abort(null)", "[invalid toString]"},
    });
}

// Numbers print with 14 significant digits, which turns 0.1 + 0.2 into 0.3. Halves round away from
// zero, and a remainder takes the sign of its left operand. Bitwise operators work on unsigned
// 32-bit values and wrap the shift count, so 1 << 33 equals 1 << 1.
TEST(CoreLibrary, Numbers) {
    expectValues({
        {"0.1 + 0.2, 1 / 3, 1e14, 123456789012345678, 1 / 0, -1 / 0, 0 / 0, -7 % 3",
         "0.3|0.33333333333333|1e+14|1.2345678901235e+17|infinity|-infinity|nan|-1"},
        {"2.5.round, (-2.5).round, (-1.5).floor, (-1.5).ceil, (-1.75).truncate, (-1.75).fraction, (-3).sign",
         "3|-3|-2|-1|-1|-0.75|-1"},
        {"2.pow(10), 27.cbrt, 8.log2, 1.exp.log, 1.atan(0) == Num.pi / 2, 1.min(2), 1.max(2), 5.clamp(0, 3)",
         "1024|3|3|1|true|1|2|3"},
        {"~0, -1 & 0xff, 1 << 31, 0xf0000000 >> 4, 0x100000001 | 0, Num.nan | 0, 1 << 33",
         "4294967295|255|2147483648|251658240|1|0|2"},
        {"2.isInteger, 2.5.isInteger, Num.infinity.isInteger, Num.infinity.isInfinity, (-1).sqrt.isNan",
         "true|false|false|true|true"},
        {R"([" -1.5e1 ", "0x10", "", "1x", "--1"].map {|s| Num.fromString(s) }.toList)",
         "[-15, 16, null, null, null]"},
    });
}

// Indexes count bytes while iteration and count go by characters. In "aé€" the characters start at
// bytes 0, 1 and 3 of 6, so index -3 finds the euro sign. Index 2 falls inside é and yields the
// single byte 169; a range starting inside a character skips its remainder.
TEST(CoreLibrary, StringsIndexBytesAndIterateCharacters) {
    expectValues({
        {R"("aé€".count, "aé€".bytes.count, "aé€"[1], "aé€"[-3], "aé€"[2].bytes[0], "aé€".toList)",
         "3|6|é|€|169|[a, é, €]"},
        {R"("aé€".codePoints.toList, "é".codePoints[1], String.fromCodePoint(8364), String.fromByte(65))",
         "[97, 233, 8364]|-1|€|A"},
        {R"("hello"[1..3], "hello"[1...-1], "hello"[-1..0], "hello"[5..-1], "aéb"[2..3])",
         "ell|ell|olleh||b"},
        {R"("abab".indexOf("b"), "abab".indexOf("b", 2), "abab".indexOf("c"), "ab".contains(""))",
         "1|3|-1|true"},
        {R"("ab".startsWith("a"), "ab".endsWith("a"), "a,b,,".split(","), "aaa".replace("aa", "b"), "ab" * 2)",
         "true|false|[a, b, , ]|ba|abab"},
        {R"(" \ta b\n".trim(), "éaé".trimStart("é"), "éaé".trimEnd("xé"), "  ".trim().isEmpty)",
         "a b|aé|éa|true"},
    });
}

// A range whose end lies before its start copies backwards, and an empty range may start at the
// list's end.
TEST(CoreLibrary, Lists) {
    expectValues({
        {"[1, 2, 3][-1], [1, 2, 3][2..0], [1, 2, 3][0...0], [1, 2, 3][0..-2], [][0..-1], [1][1...1]",
         "3|[3, 2, 1]|[]|[1, 2]|[]|[]"},
        {"[1] + (2..3), [1, 2] * 2, List.filled(2, 0), List.new(), [1, \"a\"].indexOf(\"a\"), [].indexOf(1)",
         "[1, 2, 3]|[1, 2, 1, 2]|[0, 0]|[]|1|-1"},
        {"[3, 1, 2, 5, 4, 1].sort(), [1, 3, 2].sort {|a, b| a > b }, [].sort()",
         "[1, 1, 2, 3, 4, 5]|[3, 2, 1]|[]"},
    });
    // The list goes through [1, 2], [0, 1, 2], [0, 1, 2, 3], [0, 1, 3], [0, 3] and [7, 3].
    // Inserting at -1 appends, and removing a missing value gives null. Adding the list to itself
    // doubles it once and must not chase its own growth.
    expectTranscripts({{R"(var l = [1]
        System.print([l.add(2), l.insert(0, 0), l.insert(-1, 3), l.removeAt(-2), l.remove(1), l.remove(9), l[0] = 7])
        l.swap(0, -1)
        l.addAll(l)
        System.print(l)
        l.clear()
        System.print(l.isEmpty))",
                        "[2, 0, 3, 2, 1, null, 7]|[3, 7, 3, 7]|true"}});
}

// Maps keep insertion order: overwriting a value leaves its key in place, while removing and
// adding a key moves it to the end, as 0 shows. Keys may be removed during iteration without
// others being skipped.
TEST(CoreLibrary, Maps) {
    expectTranscripts({
        {R"(var m = {"a": 1, 2: 2, true: 3, null: 4, (1..2): 5, Num: null}
            System.print([m["" + "a"], m[2], m[true], m[false], m[null], m[1..2], m[1...2], m.containsKey(Num)])
            System.print([m.remove(2), m.remove(2), m["a"] = 6, m.count, m.keys.toList, m.values.toList])
            for (entry in {1: 2}) System.print([entry, entry.key, entry.value]))",
         "[1, 2, 3, null, 4, 5, null, true]|"
         "[2, null, 6, 5, [a, true, null, 1..2, Num], [6, 3, 4, 5, null]]|[1:2, 1, 2]"},
        {R"(var m = Map.new()
            for (i in 0...30) m[i] = i.toString
            for (key in m.keys) if (key % 10 != 9) m.remove(key)
            m[0] = "new"
            System.print([m, m[19]]))",
         "[{9: 9, 19: 19, 29: 29, 0: new}, 19]"},
    });
}

// all returns the first false or null result and any the first true one, not plain booleans. The
// infinite range works only because where, map, skip and take are lazy: 4, 16, 36, 64 loses its
// first element and stops after three.
TEST(CoreLibrary, RangesAndSequences) {
    expectValues({
        {"(3..1).toList, (3...1).toList, (1..1).toList, (1...1).toList, (0.5..2).toList, (3..1).min, "
         "(1...3).max",
         "[3, 2, 1]|[3, 2]|[1]|[]|[0.5, 1.5]|1|3"},
        {"(1..4).all {|n| n > 0 }, (1..4).all {|n| null }, (1..4).any {|n| n > 3 && n }, [].any {|n| true }",
         "true|null|4|false"},
        {"(1..4).count, (1..4).count {|n| n > 1 }, (1..4).contains(4), (1..4).contains(5), "
         "(1..3).join(\"-\")",
         "4|3|true|false|1-2-3"},
        {"(1..4).reduce {|a, b| a * b }, (1..4).reduce(10) {|a, b| a - b }, (1..2).skip(5).toList",
         "24|0|[]"},
        {"(1..Num.infinity).where {|n| n % 2 == 0 }.map {|n| n * n }.skip(1).take(3).toList", "[16, 36, 64]"},
    });
}

} // namespace
} // namespace wrenvm
