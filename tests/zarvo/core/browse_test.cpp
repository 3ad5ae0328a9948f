/*
 * Puts a fake xdg-open on the PATH that logs its argument count and first argument, then checks
 * what browseNoGC passes to it.
 */
#include "zarvo/core/browse.h"
#include "zarvo/core/thread.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace {

TEST(Browse, HandsTheLinkToTheOpenerAsOneArgument) {
    namespace fs = std::filesystem;
    const fs::path folder = testing::TempDir() + "browse_test_" + std::to_string(getpid());
    fs::create_directories(folder);
    std::ofstream(folder / "xdg-open") << "#!/bin/sh\necho \"$# $1\" >> \"$0.log\"\n";
    fs::permissions(folder / "xdg-open", fs::perms::owner_all);
    setenv("PATH", folder.c_str(), 1);

    const std::string link = "https://example.com/?a=1&b=$(id); c";
    zarvo::browseNoGC("");
    zarvo::browseNoGC(link);
    // -1 means that no child exists at all; one still running would give 0.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child was left to the host";

    std::string line;
    // The opener runs on its own, so the log is polled for about 30 seconds.
    for (int tries = 0; tries < 3000 && !std::getline(std::ifstream(folder / "xdg-open.log"), line); ++tries)
        zarvo::sleepFor(std::chrono::milliseconds(10));
    EXPECT_EQ(line, "1 " + link);
    fs::remove_all(folder);
}

} // namespace
