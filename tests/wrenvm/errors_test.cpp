/*
 * Feeds faulty scripts to the VM and compares the text that comes back. Compile errors name a line
 * and mostly a token, while run-time errors are bare messages whose call trace is kept apart in
 * the rig. The later tests look at what surrounds an error: the trace, the state of a machine that
 * goes on being used, and the limits on steps, memory and nesting. The depth checks run on a
 * thread with a small stack.
 */
#include "scriptrig.h"
#include "zarvo/core/thread.h"

namespace wrenvm {
namespace {

// A count of zero or less gives an empty string.
std::string repeated(std::string_view text, int count) {
    std::string result;
    while (count-- > 0)
        result += text;
    return result;
}

TEST(Errors, OfTheLexer) {
    // Block comments nest, so one end mark does not close two openings. The ninth interpolation is
    // the first beyond the limit of 8, and the two-byte letter is reported by its first UTF-8
    // byte.
    expectTranscripts({
        {"\n@", "2: Error: Invalid character '@'."},
        {"é", "1: Error: Invalid byte 0xc3."},
        {"\"abc", "1: Error: Unterminated string."},
        {"\"\"\"abc", "1: Error: Unterminated raw string."},
        {"/* /* */", "1: Error: Unterminated block comment."},
        {"1e+", "1: Error: Unterminated scientific notation."},
        {"1e999", "1: Error: Number literal was too large."},
        {R"("\q")", "1: Error: Invalid escape character 'q'."},
        {R"("\u12")", "1: Error: Incomplete Unicode escape sequence."},
        {R"("\xzz")", "1: Error: Invalid byte escape sequence."},
        {R"("5%")", "1: Error: Expect '(' after '%'."},
        {repeated("\"%(", 9), "1: Error: Interpolation may only nest 8 levels deep."},
    });
}

TEST(Errors, OfTheParser) {
    // An undefined name is reported on the line that uses it, not at the end of the file. A
    // function body starts afresh, so a loop around it does not permit `break` inside. Methods are
    // told apart by name and number of parameters, which makes m(a) and m(b) the same m(_).
    expectTranscripts({
        {"System.print(1)\n1 +", "2: Error at end of file: Expected expression."},
        {"if (true)\n1", "1: Error at newline: Expected expression."},
        {"Fn.new { return 1 }", "1: Error at 'return': Expected expression."},
        {"1 $ 2", "1: Error at '$': Expect end of file."},
        {"var a\n1 + a = 2", "2: Error at '=': Expect end of file."},
        {"{\n1 2\n}", "2: Error at '2': Expect newline after statement."},
        {"\nMissing.call()\n\n", "2: Error at 'Missing': Variable is used but not defined."},
        {"a\nvar a",
         "2: Error at 'a': Variable 'a' referenced before this definition (first use at line 1)."},
        {"class List {}", "1: Error at 'List': Module variable is already defined."},
        {"Fn.new {|a|\nvar a\n}", "2: Error at 'a': Variable is already declared in this scope."},
        {"while (true) Fn.new {\nbreak\n}", "2: Error at 'break': Cannot use 'break' outside of a loop."},
        {"1.m(" + repeated("0,", 16) + "0)", "1: Error at ',': Methods cannot have more than 16 parameters."},
        {"this", "1: Error at 'this': Cannot use 'this' outside of a method."},
        {"super.m", "1: Error at 'super': Cannot use 'super' outside of a method."},
        {"_a", "1: Error at '_a': Cannot reference a field outside of a class definition."},
        {"__a", "1: Error at '__a': Cannot use a static field outside of a class definition."},
        {"class A { static m { _a } }", "1: Error at '_a': Cannot use an instance field in a static method."},
        {"foreign class A { m { _a } }", "1: Error at '_a': Cannot define fields in a foreign class."},
        {"class A {\nm(a) {}\nm(b) {}\n}", "3: Error at ')': Class A already defines a method 'm(_)'."},
        {"class A { construct new {} }", "1: Error at 'new': A constructor cannot be a getter."},
        {"class A { construct new() {\nreturn 1\n} }",
         "2: Error at 'return': A constructor cannot return a value."},
        // Only the first error is reported, and nothing of the script runs.
        {"System.print(1)\n1 $ 2\nthis\nMissing.call()", "2: Error at '$': Expect end of file."},
    });
}

TEST(Errors, AtRunTime) {
    // Signatures show the kind of call: `m` is a getter, `new()` a call without arguments and
    // `size=(_)` a setter. Static methods are not inherited, so B.m fails. Negative indices count
    // from the end: in a list of one, -2 means -1, which is out of bounds. Huge numbers and NaN
    // must be rejected before they are used as an index.
    expectTranscripts({
        {"null.size = 1", "Null does not implement 'size=(_)'."},
        {"$1", "Num does not implement '$'."},
        {"class A {}\nA.new()", "A metaclass does not implement 'new()'."},
        {"class A { static m {} }\nclass B is A {}\nB.m", "B metaclass does not implement 'm'."},
        {"class A { construct new() { super() } }\nA.new()", "Object does not implement 'init new()'."},
        {"class A is 1 {}", "Class 'A' cannot inherit from a non-class object."},
        {"class A is List {}", "Class 'A' cannot inherit from built-in class 'List'."},
        {"class A is (Object.type) {}", "Class 'A' cannot inherit from built-in class 'Object metaclass'."},
        {"foreign class A {}\nclass B is A {}", "Class 'B' cannot inherit from foreign class 'A'."},
        {"class A { foreign m() }", "Could not find foreign method 'm()' for class A in module 'main'."},
        {"Fn.new {|a| a }.call()", "Function expects more arguments."},
        {"Fn.new(1)", "Argument must be a function."},
        {"Fiber.abort(\"stop\")\nSystem.print(1)", "stop"},
        {"1 + \"a\"", "Right operand must be a number."},
        {"\"a\" + 1", "Right operand must be a string."},
        {"1 is 1", "Right operand must be a class."},
        {"1..null", "Right hand side of range must be a number."},
        {"[1][1]", "Subscript out of bounds."},
        {"[1][0.5] = 1", "Subscript must be an integer."},
        {"[1][\"0\"]", "Subscript must be a number or a range."},
        {"[1][-2..0]", "Range start out of bounds."},
        {"\"a\"[0..1e300]", "Range end out of bounds."},
        {"[].insert(1, 0)", "Index out of bounds."},
        {"[1].removeAt(Num.nan)", "Index must be an integer."},
        {"[1].iterate(\"\")", "Iterator must be a number."},
        {"List.filled(-1, 0)", "Size cannot be negative."},
        {"[1] * 1.5", "Count must be a non-negative integer."},
        {"[].reduce {|a, b| a }", "Can't reduce an empty sequence."},
        {"var m = {[]: 1}", "Key must be a value type."},
        {"\"a\".split(\"\")", "Delimiter must be a non-empty string."},
        {"String.fromByte(256)", "Byte cannot be greater than 0xff."},
    });
}

TEST(Errors, TraceListsTheScriptsCallsInnermostFirst) {
    ScriptRig rig;
    rig.modules["lib"] =
        "class A {\n  construct new(list) {\n    list.each {|n|\n      n.oops\n    }\n  }\n}";
    EXPECT_EQ(rig.run("import \"lib\" for A\n\nA.new([1])"), "Num does not implement 'oops'.");
    EXPECT_EQ(rig.result, InterpretResult::runtimeError);
    EXPECT_EQ(rig.trace, (std::vector<std::string>{"lib:4 each(_) block argument", "lib:5 init new(_)",
                                                   "main:3 (script)"}));
}

TEST(Errors, LeaveTheMachineUsable) {
    ScriptRig rig(collectAlways);
    // The error strikes while `local` is still in scope, so the closure has to keep the variable
    // when the stack is abandoned. Collecting always would expose a value that is no longer held.
    rig.run("var saved\n{\nvar local = \"kept\"\nsaved = Fn.new { local }\nnull.oops\n}");
    // A failed compilation must also take back its variables. If `fresh` remained, its second
    // definition would be refused as already defined.
    rig.run("var fresh = 1\nUndefined");
    EXPECT_EQ(rig.result, InterpretResult::compileError);
    EXPECT_EQ(rig.run("var fresh = 2\nSystem.print([saved.call(), fresh])"), "[kept, 2]");
    EXPECT_EQ(rig.result, InterpretResult::success);
}

TEST(Errors, RunawayScriptsAreStopped) {
    // One rig serves all the scripts, so the count of steps has to start anew with each run after
    // the first has used it up.
    ScriptRig rig({.maxHeapSize = 1 << 20, .maxSteps = 2'000'000});
    EXPECT_EQ(rig.run("while (true) {}"), "Script ran for too long.");
    // The limit has to hold for slow growth, for single huge requests and for results far larger
    // than their parts: the list shares one string of 100 KB, but joining it a thousand times
    // needs 100 MB.
    for (const char* hog : {"{\nvar s = \"x\"\nwhile (true) s = s + s\n}", "List.filled(1e18, 0)",
                            "\"x\" * 1e18", "List.filled(1000, \"x\" * 1e5).join()"})
        EXPECT_EQ(rig.run(hog), "Out of memory.") << hog;
}

void expectDeepScriptsToEndWell() {
    // None of the 10,000 openings is closed, so the depth check has to stop the parser before it
    // reaches the end of the file and complains about that instead.
    for (const char* opening :
         {"(", "[", "-", "{\n", "if (1) ", "1 ? 1 : ", "Fn.new {\n", "Fn.new { ", "1.m(", "Num[",
          "Num = ", "while (1) ", "class A {\nm {\n", "1.m {\nvar a = ", "class A is 1.m {\n"})
        EXPECT_TRUE(ScriptRig().run(repeated(opening, 10'000)).ends_with("Code is nested too deeply."))
            << opening;

    ScriptRig rig;
    // Long chains are not deep nesting: 1000 `else` branches and 1000 additions must still compile
    // and run.
    EXPECT_EQ(rig.run(repeated("if (false) 0 else ", 1000) + "System.print(0" + repeated(" + 1", 1000) + ")"),
              "1000");
    EXPECT_EQ(rig.run("class A { static m { m } }\nA.m"), "Stack overflow.");
    // The trace is capped, however many calls were open when the stack overflowed.
    EXPECT_LE(rig.trace.size(), 64u);
    EXPECT_EQ(rig.run("var l = []\nl.add(l)\nl.toString"), "Stack overflow.");
    // The first collection has to mark a chain of 50,000 nested lists, the second to free it.
    // Recursing once per list would exhaust the native stack.
    EXPECT_EQ(rig.run("for (i in 1..50000) l = [l]\nSystem.gc()\nl = null\nSystem.gc()"), "");
}

// Unbounded recursion in the parser, the interpreter or the collector would crash the whole
// process here instead of failing an expectation.
TEST(Errors, DepthNeverExhaustsASmallNativeStack) {
    // The address sanitizer pads every frame to several times its size.
#ifdef __SANITIZE_ADDRESS__
    constexpr std::size_t stackSize = 1 << 20;
#else
    constexpr std::size_t stackSize = 64 << 10;
#endif
    const zarvo::Thread thread(expectDeepScriptsToEndWell, stackSize);
}

} // namespace
} // namespace wrenvm
