/*
 * Runs short scripts through a ScriptRig and compares the transcript, in which printed lines and
 * errors are joined by "|". expectValues wraps a comma-separated list of expressions in a printing
 * loop and passes it to expectTranscripts, which runs each script in two new rigs, one with the
 * default heap settings and one with zero heap sizes. Tests that need modules, other settings or
 * several runs on one machine build their own rig.
 */
#include "scriptrig.h"

namespace wrenvm {
namespace {

TEST(Language, Literals) {
    // Each source is pasted into a list on one line of script, so the last case needs its final
    // newline: without it the line comment would swallow the closing bracket and the print call.
    expectValues({
        {"12, 0.25, 1e3, 2.5E-2, 0xCafe, 1.abs, -0", "12|0.25|1000|0.025|51966|1|-0"},
        {R"("\"\\\%\x41\u00e9\U0001F600", "\0\a\b\e\f\n\r\t\v".bytes.toList)",
         "\"\\%A\u00e9\U0001F600|[0, 7, 8, 27, 12, 10, 13, 9, 11]"},
        {R"w("a%(1 + (2 * 3))b%("<%([null, true])>")", "%((1..3).map {|n| n * n }.join())")w",
         "a7b<[null, true]>|149"},
        {"\"\"\"\n  raw \\n %(x) \"q\"\n  \"\"\", \"two\r\nlines\"", "  raw \\n %(x) \"q\"|two|lines"},
        {"[\n1,\n[],\n], {\n\"a\":\n1,\n-2: {},\n}, 1...3", "[1, []]|{a: 1, -2: {}}|1...3"},
        {"1 /* a /* nested */ comment */ + 2 // to the end\n", "3"},
    });
}

// Each expression gives another result if its operators bind differently. In 6 & 3 << 1 the shift
// goes first, giving 6 & 6 = 6, where the other order gives 4. In 1 | 6 ^ 3 & 2 the steps are 3 &
// 2 = 2, 6 ^ 2 = 4 and 1 | 4 = 5. The oops calls would fail if the logical operators evaluated
// their right side.
TEST(Language, OperatorsBindAsDocumented) {
    expectValues({
        {"2 + 3 * 4, 10 - 4 - 3, 7 % 4 * 2, -2.abs, 1 + 1..2 * 2", "14|3|6|-2|2..4"},
        {"1 << 2 + 1, 6 & 3 << 1, 1 | 6 ^ 3 & 2, 1 | 2 < 4, 1 < 2 is Bool == true", "8|6|5|true|true"},
        {"null || 0, 1 && \"\" && 2, false && 1.oops, 1 || 1.oops, true || false && false",
         "0|2|false|1|true"},
        {"!0, !null, !!\"\", false ? 1 : null ? 2 : 3, 1 == 1 ? 2 + 1 : 4", "false|true|true|3|3"},
    });
}

// A line ending in an operator continues, and so does one followed by a leading dot, even across
// comments and blank lines. The -3 on its own line is a separate statement, so a is 3 and not 0. A
// function body that starts with a newline returns null unless it has a return, while a one-line
// body returns its expression.
TEST(Language, NewlinesEndStatementsUnlessMoreMustFollow) {
    expectTranscripts({
        {"\xEF\xBB\xBF#!/bin/wren\n\nvar a =\n1 +\n2\n-3\nSystem.print(\na\n)", "3"},
        {"System.print([1, 2]\n  // doubled\n  .map {|n| n * 2 }\n\n  .toList.\ncount)", "2"},
        {"System.print(false ||\ntrue ?\n1 :\n2)", "1"},
        {"System.print(Fn.new {\n1\n}.call())\nSystem.print(Fn.new { 1 }.call())", "null|1"},
    });
}

// An inner variable's initialiser still sees the outer variable of the same name, and an else
// belongs to the nearest if. In the countdown, iterate yields 2, 1, 0 and then false; 0 counts as
// true, so the loop still visits it and prints 20, 10, 0.
TEST(Language, VariablesAndControlFlow) {
    expectTranscripts({
        {R"(var a = "outer"
            var b
            {
              var a = a + "+inner"
              System.print(a)
            }
            System.print([a, b, a = b = 3, a]))",
         "outer+inner|[outer, null, 3, 3]"},
        {R"(for (n in 1..4) if (n == 1) System.print("a") else if (n == 2) {
              System.print("b")
            } else if (n == 3) if (false) 0 else System.print("c") else System.print("d"))",
         "a|b|c|d"},
        {R"(for (i in 0..9) {
              var odd = i % 2 == 1
              if (odd) continue
              var j = 0
              while (true) {
                var next = j + 1
                if (next > i) break
                j = next
              }
              if (i > 4) break
              var after = [i, j].join()
              System.print(after)
            }
            return
            System.print("unreachable"))",
         "00|22|44"},
        {R"(class Countdown {
              static iterate(n) { n == null ? 2 : n > 0 && n - 1 }
              static iteratorValue(n) { n * 10 }
            }
            for (n in Countdown) System.print(n))",
         "20|10|0"},
    });
}

// Both functions from one pair call share its count, while another call gets its own. Loop
// variables are new on each pass, also when it ends in continue or break, so the saved functions
// give 1 + 1, 2 + 4 and 3 + 9.
TEST(Language, Closures) {
    expectTranscripts({
        {R"(var pair = Fn.new {|count|
              return [Fn.new { Fn.new { count = count + 1 } }.call(), Fn.new { count }]
            }
            var a = pair.call(0)
            var b = pair.call(10)
            a[0].call()
            a[0].call("extra arguments are dropped")
            System.print([a[1].call(), b[1].call(), pair.arity]))",
         "[2, 10, 1]"},
        {R"(var saved = []
            for (i in 1..5) {
              var square = i * i
              saved.add(Fn.new { i + square })
              if (i == 1) continue
              if (i == 3) break
            }
            System.print(saved.map {|f| f.call() }.toList))",
         "[2, 6, 12]"},
        {"var Sum = Fn.new {|n| n == 0 ? 0 : n + Sum.call(n - 1) }\nSystem.print(Sum.call(100))", "5050"},
    });
}

// Getter, method, setter and static forms of m coexist because the signature selects the method,
// not the name alone. The block after a.m(2) arrives as the second argument, and an assignment
// through a setter evaluates to what the setter returns.
TEST(Language, MethodsOfEveryShape) {
    expectTranscripts({{R"w(
        class A {
          construct new() {}
          m { "getter" }
          m() { "none" }
          m(a, b) { b.call(a) }
          m=(v) { "set %(v)" }
          static m { "static" }
          [x, y] { x + y }
          [x]=(v) { x * v }
          - { "negate" }
          -(other) { "minus" }
          ! { "not" }
          $ { "dollar" }
          ..(other) { "range" }
          is(other) { "is" }
          implicit { [m, m(), m = 1, Later.name] }
          toString { "an A" }
        }
        class Later {}
        var a = A.new()
        System.print([a.m(2) {|n| n * 2 }, A.m, a[1, 2], a[3] = 4, -a, a - 1, !a, $a, a..a, a is 1, a])
        System.print(a.implicit))w",
                        "[4, static, 3, 12, negate, minus, not, dollar, range, is, an A]|"
                        "[getter, none, set 1, Later]"}});
}

// Fields belong to the class whose code names them: Leaf.new() stores 2 in Base's _x and 1 in
// Middle's, while Leaf's own _x stays null. Calls to describe() from Base still reach the
// override, and super works inside a nested function.
TEST(Language, InheritanceAndFields) {
    expectTranscripts({
        {R"w(class Base {
              construct new(x) { _x = x }
              describe() { "base %(_x)" }
              virtual { describe() }
            }
            class Middle is Base {
              construct new(x) {
                super(x + 1)
                _x = x
                return
              }
              describe() { Fn.new { "middle %(_x), " + super() }.call() }
            }
            class Leaf is Middle {
              construct new() { super(1) }
              unset { _x }
              other { super.describe() }
            }
            var leaf = Leaf.new()
            System.print([leaf.virtual, leaf.unset, leaf.other, leaf is Base, Base.new(0) is Leaf]))w",
         "[middle 1, base 2, null, middle 1, base 2, true, false]"},
        {R"(class Counter {
              construct new() { __count = (__count || 0) + 1 }
              static count { Fn.new { __count }.call() }
              static name { super.name + "!" }
              static make() { new() }
            }
            Counter.new()
            System.print([Counter.make(), Counter.count, Counter.name]))",
         "[instance of Counter, 2, Counter!]"},
        // One definition that runs twice, with different numbers of inherited fields.
        {R"(var extend = Fn.new {|parent|
              class Child is parent {
                construct new() {}
                push(v) {
                  _v = v
                  if (v > 1) super(v - 1)
                }
                list { _v > 1 ? [_v] + super : [_v] }
              }
              return Child
            }
            var object = extend.call(extend.call(extend.call(Object))).new()
            object.push(3)
            System.print(object.list))",
         "[3, 2, 1]"},
        {R"(class Outer {
              construct new() { _a = "outer" }
              run(x) {
                class Inner {
                  construct new() { _b = "inner" }
                  x { _b }
                  get { x }
                }
                return Inner.new().get + _a + x
              }
            }
            System.print(Outer.new().run("!")))",
         "innerouter!"},
    });
}

TEST(Language, ImportsRunOnceAndCopyTheirVariables) {
    ScriptRig rig(collectAlways);
    rig.modules = {{"a", "System.print(\"a runs\")\nvar X = 1\nimport \"b\" for Y\nvar Z = Y + 1"},
                   {"b", "import \"a\" for X\nvar Y = X + 1"},
                   {"broken", "\nvar 1"}};
    // Module b imports a while a is still running and already finds X = 1, so Y is 2 and Z is 3.
    // Later imports don't run a again. First is a copy, so setting it to 9 leaves the module's X
    // at 1.
    EXPECT_EQ(rig.run("import \"a\" for X as First,\nZ\nimport \"a\"\nFirst = 9\n"
                      "{\nimport \"a\" for X\nSystem.print([X, Z])\n}"),
              "a runs|[1, 3]");
    EXPECT_EQ(rig.run("import \"a\" for Nope"), "Could not find a variable named 'Nope' in module 'a'.");
    EXPECT_EQ(rig.run("import \"nope\""), "Could not load module 'nope'.");
    // A module that failed to compile is not remembered as loaded, so the second attempt reports
    // the same errors.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(rig.run("import \"broken\""),
                  "2: Error at '1': Expect variable name.|Could not compile module 'broken'.");
}

TEST(Language, SemicolonsAreOptionalAndOnlyEndStatements) {
    const char* script = "import \"m\";\nvar a = 1;\nif (a) System.print(a); else a = 2;\nreturn;";
    ScriptRig rig({.acceptSemicolons = true});
    rig.modules["m"] = "";
    EXPECT_EQ(rig.run(script), "1");
    // The variable a survives from the previous run in module main. A semicolon does not let a
    // second statement follow on the same line.
    EXPECT_EQ(rig.run("a; a"), "1: Error at 'a': Expect end of file.");
    EXPECT_EQ(rig.run(";"), "1: Error at ';': Expected expression.");
    EXPECT_EQ(ScriptRig().run(script), "1: Error: Invalid character ';'.");
}

} // namespace
} // namespace wrenvm
