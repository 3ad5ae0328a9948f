// The macOS forms of the system version, the worker count and link opening, with the system's settings
// answered by the stand-in.

#include "standin/sysctl.h"
#include "zarvo/core/browse.h"
#include "zarvo/core/launch_posix.h"
#include "zarvo/core/thread.h"
#include "zarvo/macos/otherloaders.h"
#include "zarvo/macos/version.h"

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using zarvo::macos::MacOSVersion;

TEST(MacOSVersion, ComesFromTheKernelRelease) {
    struct Case {
        const char* release;
        MacOSVersion version;
    };
    // Up to release 19 the minor version is the release less 4, so 19 gives 10.15 and 12 gives
    // 10.8, with 10.7 as the lowest answer. From 20 on the major version is the release less 9.
    // Release 22, text that is no number and a release of two parts give 100.0.
    const Case cases[] = {
        {"20.6.0", {11, 0}},  {"19.6.0", {10, 15}}, {"21.1.0", {12, 0}}, {"22.1.0", {100, 0}},
        {"20.6", {100, 0}},   {"11.4.2", {10, 7}},  {"12.0.0", {10, 8}}, {"0.0.0", {10, 7}},
        {"banana", {100, 0}}, {"", {100, 0}},
    };
    for (const Case& c : cases) {
        standin::setSetting("kern.osrelease", c.release);
        const MacOSVersion version = zarvo::macos::getMacOSVersion();
        EXPECT_EQ(version.major, c.version.major) << c.release;
        EXPECT_EQ(version.minor, c.version.minor) << c.release;
    }
    standin::forgetSetting("kern.osrelease");
    EXPECT_EQ(zarvo::macos::getMacOSVersion(), (MacOSVersion{100, 0})) << "a system that does not answer";
}

void setCores(std::int32_t cores) {
    // This setting is a four-byte integer and not text, so it is passed as bytes with its size.
    standin::setSetting("machdep.cpu.core_count", &cores, sizeof cores);
}

TEST(MacOSProcessorCount, IsThePhysicalCoresAndOneWhenTheyCannotBeRead) {
    setCores(8);
    EXPECT_EQ(zarvo::processorCount(), 8);
    // The first argument of 0 leaves the number to the processor count and the second caps it: 8
    // cores give 3 workers, and 2 cores give 2.
    EXPECT_EQ(zarvo::ThreadPool(0, 3).numThreads(), 3);
    setCores(2);
    EXPECT_EQ(zarvo::ThreadPool(0, 3).numThreads(), 2);

    standin::forgetSetting("machdep.cpu.core_count");
    EXPECT_EQ(zarvo::processorCount(), 1);
    EXPECT_EQ(zarvo::ThreadPool(0, 3).numThreads(), 1) << "the editor still gets a worker";
    setCores(0);
    EXPECT_EQ(zarvo::processorCount(), 1);
}

/// A folder on PATH alone, with programs that write down how they were called.
struct Programs {
    Programs() {
        fs::create_directories(folder);
        // Copied at once, because a later setenv can replace the memory that getenv points to.
        savedPath = std::getenv("PATH");
        setenv("PATH", folder.c_str(), 1);
    }
    ~Programs() {
        setenv("PATH", savedPath.c_str(), 1);
        unsetenv("BROWSER");
        fs::remove_all(folder);
    }

    // The script writes the number of its arguments and the first of them, so a link split into
    // words would show as a number above 1. It names its shell by full path and uses a built-in
    // command, since PATH leads to nothing else.
    void add(const std::string& name) {
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it is made executable.
        std::ofstream(folder / name) << "#!/bin/sh\necho \"$# $1\" > \"$0.log\"\n";
        fs::permissions(folder / name, fs::perms::owner_all);
    }

    /// The line that the program wrote, once it has.
    std::string called(const std::string& name) {
        std::string line;
        // Waits up to 3000 times 10 ms, 30 seconds, and then returns an empty string. The shell
        // creates the log before it writes the line; an empty file fails the read and is tried
        // again. The log is not removed, so each program is started once per folder.
        for (int tries = 0; tries < 3000 && !std::getline(std::ifstream(folder / (name + ".log")), line);
             ++tries)
            zarvo::sleepFor(std::chrono::milliseconds(10));
        return line;
    }

    fs::path folder = testing::TempDir() + "macos_browse_" + std::to_string(getpid());
    std::string savedPath;
};

TEST(MacOSBrowse, OpensWithOpenOrWithTheUsersBrowser) {
    Programs programs;
    programs.add("open");
    programs.add("mybrowser");
    // The characters ?, &, $( ), ; and the space mean something to a shell. The link must arrive
    // whole, as one argument.
    const std::string link = "https://example.com/?a=1&b=$(id); c";

    unsetenv("BROWSER");
    zarvo::browseNoGC(link);
    EXPECT_EQ(programs.called("open"), "1 " + link);

    setenv("BROWSER", "mybrowser", 1);
    zarvo::browseNoGC(link);
    EXPECT_EQ(programs.called("mybrowser"), "1 " + link);
    // With no children at all waitpid returns -1; a child still running would give 0, and one
    // waiting to be collected its process id.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child was left to the host";
}

// The forked copy of the host must not run the host's exit handlers when the opener cannot start: they
// would flush the host's buffers twice and tear down what the host still uses.
constinit pid_t testProcess = 0;
// Points into a string local to the test. The handler reads it only in a process with another id,
// so the test process's own exit does not touch it.
constinit const char* handlerMark = nullptr;

void markIfForked() {
    // A fork copies the list of exit handlers, and the process id tells the copy from the
    // original.
    if (getpid() != testProcess)
        std::ofstream(handlerMark) << "ran in " << getpid();
}

TEST(MacOSBrowse, AnOpenerThatCannotStartEndsItsChildQuietlyAndIsReported) {
    Programs programs;
    const std::string mark = (programs.folder / "handler-ran").string();
    testProcess = getpid();
    handlerMark = mark.c_str();
    // Registered before the launches, so that the forked children inherit it.
    std::atexit(markIfForked);

    EXPECT_FALSE(zarvo::launchOpener("no-such-opener", "https://example.com/"));
    setenv("BROWSER", "no-such-browser", 1);
    zarvo::browseNoGC("https://example.com/");
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child was left to the host";
    // waitpid sees direct children only. The pause gives a process further down time to run the
    // handler before the mark is looked for.
    zarvo::sleepFor(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(mark)) << "the child ran the host's exit handlers";

    programs.add("real-opener");
    EXPECT_TRUE(zarvo::launchOpener("real-opener", "https://example.com/"));
    EXPECT_EQ(programs.called("real-opener"), "1 https://example.com/");
}

// Nothing in the product opens these, but a format that needs them finds every entry in place.
TEST(MacOSLoaders, FillTheCoreFoundationTablesWithCallbacksThatRetainAndRelease) {
    using namespace zarvo::macos;
    acquireCoreFoundationFunctions();
    acquireCoreServicesFunctions();
    acquireAudioUnitFunctions();
    acquireAudioToolboxFunctions();
    EXPECT_NE(AUEventListenerNotify, nullptr);
    EXPECT_NE(GetComponentInfo, nullptr);

    const std::string path = std::string(ZARVO_TEST_FRAMEWORKS) + "/CoreFoundation.framework/CoreFoundation";
    // RTLD_NOLOAD gives a handle only if this very file is already loaded, which proves where the
    // loader got its functions.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << "the loader opened another library";
    // References into the library's memory, so they follow the counters. They are last read before
    // the handle is closed.
    const int& retains = *static_cast<int*>(dlsym(library, "standinRetains"));
    const int& releases = *static_cast<int*>(dlsym(library, "standinReleases"));

    int value = 0;
    for (const CFArrayCallBacks* table : {&kCFTypeArrayCallBacks, &kCFTypeDictionaryValueCallBacks}) {
        // A copy on purpose: `retains` itself changes with the call below.
        const int before = retains;
        EXPECT_EQ(table->version, 0);
        EXPECT_EQ(table->retain(nullptr, &value), &value);
        table->release(nullptr, &value);
        EXPECT_EQ(retains, before + 1);
        EXPECT_EQ(table->equal, CFEqual);
        EXPECT_EQ(table->copyDescription, CFCopyDescription);
    }
    // One release for each of the two tables.
    EXPECT_EQ(releases, 2);
    EXPECT_EQ(kCFTypeDictionaryKeyCallBacks.retain, &myRetainCallBack);
    EXPECT_EQ(kCFTypeDictionaryKeyCallBacks.release, &myReleaseCallBack);
    EXPECT_EQ(kCFTypeDictionaryKeyCallBacks.hash(&value), CFHash(&value));
    dlclose(library);
}

} // namespace
