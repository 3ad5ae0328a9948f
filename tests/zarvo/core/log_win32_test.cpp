// On Windows the diagnostics go to the debugger, which hears them as an exception that it handles.

#include "zarvo/core/log.h"

#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace zarvo {
namespace {

std::string heard;

LONG CALLBACK listenAsADebugger(EXCEPTION_POINTERS* exception) {
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (record.ExceptionCode != DBG_PRINTEXCEPTION_C || record.NumberParameters < 2)
        return EXCEPTION_CONTINUE_SEARCH;
    // The length counts the terminating zero.
    heard.append(reinterpret_cast<const char*>(record.ExceptionInformation[1]),
                 record.ExceptionInformation[0] - 1);
    return EXCEPTION_CONTINUE_EXECUTION;
}

TEST(DebugLog, SendsOneCutTextToTheDebuggerWithoutANewLine) {
    void* listener = AddVectoredExceptionHandler(1, listenAsADebugger);
    ASSERT_NE(listener, nullptr);
    debugLogf("%s: %d", "voices", 42);
    EXPECT_EQ(heard, "voices: 42");

    heard.clear();
    const std::string longText(300, 'x');
    debugLogf("%s", longText.c_str());
    EXPECT_EQ(heard, longText.substr(0, 255));
    RemoveVectoredExceptionHandler(listener);
}

} // namespace
} // namespace zarvo
