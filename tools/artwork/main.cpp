// artwork [--check] FOLDER
// Draws the project's assets into FOLDER, or checks that the files there are what it would draw.

#include "artwork/assets.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// Draws each asset in memory and compares its bytes with the file in the folder, so a file that
// already matches is left untouched. A differing or missing file is rewritten, or with --check
// only reported. One failure makes the exit code 1, and wrong arguments make it 2.
bool holds(const fs::path& path, const artwork::EncodedFile& bytes) {
    std::ifstream file(path, std::ios::binary);
    // A file that cannot be opened reads as no bytes, which never equals the non-empty drawing
    // that process compares.
    return artwork::EncodedFile(std::istreambuf_iterator<char>(file), {}) == bytes;
}

bool write(const fs::path& path, const artwork::EncodedFile& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return file.flush().good();
}

bool process(const std::vector<artwork::Asset>& assets, const fs::path& folder, bool checkOnly) {
    bool allWell = true;
    for (const artwork::Asset& asset : assets) {
        const fs::path path = folder / asset.path;
        const artwork::EncodedFile bytes = asset.make();
        // An empty drawing counts as a failure before the disk is touched.
        const bool well = !bytes.empty() && (holds(path, bytes) || (!checkOnly && write(path, bytes)));
        const char* complaint = checkOnly ? " is not what the tool draws" : " could not be written";
        std::cout << path.string() << (well ? " is up to date" : complaint) << '\n';
        // The loop goes on after a failure, so every asset gets its line.
        allWell &= well;
    }
    return allWell;
}

} // namespace

int main(int argc, char** argv) {
    const bool checkOnly = argc == 3 && std::string_view(argv[1]) == "--check";
    if (argc != 2 && !checkOnly) {
        std::cerr << "usage: artwork [--check] FOLDER\n";
        return 2;
    }
    return process(artwork::editorAssets(), argv[argc - 1], checkOnly) ? 0 : 1;
}
