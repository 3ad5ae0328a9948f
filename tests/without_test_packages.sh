#!/usr/bin/env bash
# without_test_packages.sh [BUILD]: configures the release build as a machine without the tests' packages
# would, and builds the plug-in and the developer's host there (in BUILD, by default build/alone).
# The packages are hidden from CMake in a mount namespace of this script's own, so the machine keeps them:
# once all of them, and once only those that a machine with GoogleTest and Google Benchmark may lack.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/alone}

if [[ ${TARSIN_HIDING:-} != yes ]]; then
    namespace=(unshare --mount)
    ((EUID == 0)) || namespace=(unshare --user --map-root-user --mount)
    exec env TARSIN_HIDING=yes "${namespace[@]}" "$0" "$build" # whose mounts are private to it
fi

# Lays an empty folder over a folder, or over a file's folder a copy of it without the file.
hide() {
    local path=$1
    if [[ -d $path ]]; then
        mount -t tmpfs none "$path"
        return
    fi
    local folder copy
    folder=$(dirname "$path")
    copy=$(mktemp -d)
    cp -a "$folder/." "$copy"
    rm "$copy/$(basename "$path")"
    mount --bind "$copy" "$folder"
}

# What CMake finds each package by.
packageFile() {
    local files
    files=$(dpkg -L "$1") && grep -m1 -E "$2" <<<"$files" || { echo "$1 is not installed" >&2; exit 1; }
}
gtest=$(packageFile libgtest-dev '/cmake/GTest$')
benchmark=$(packageFile libbenchmark-dev '/cmake/benchmark$')
json=$(packageFile nlohmann-json3-dev '/cmake/nlohmann_json$')
xtest=$(packageFile libxtst-dev '/XTest\.h$')
juce=$(packageFile juce-modules-source-data '/juce/modules$')

# Configures, and insists that CMake says what it leaves out: else the hiding did not work.
configure() {
    local expected=$1 log
    rm -rf "$build"
    log=$(cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release 2>&1) || { echo "$log" >&2; exit 1; }
    grep -F -- "$expected" <<<"$log" || { echo "$log" >&2; echo "expected: $expected" >&2; exit 1; }
}

hide "$xtest"
configure "Building without the tests, for want of libxtst-dev"

hide "$json"
hide "$gtest"
hide "$benchmark"
hide "$juce"
configure "Building without the tests, for want of libgtest-dev, nlohmann-json3-dev, libxtst-dev"
log=$(cmake --build "$build" --target tarsin_vst3 tarsin_play 2>&1) || { echo "$log" >&2; exit 1; }
echo "The plug-in and the host build without the tests' packages"
