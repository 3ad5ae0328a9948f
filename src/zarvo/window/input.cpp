/*
 * Converts between editor keys and characters through one table of runs, which both directions
 * search.
 */
#include "zarvo/window/input.h"

namespace zarvo {
namespace {

/// Neighbouring keys that type neighbouring characters.
struct KeyRun {
    Key firstKey;
    char32_t firstCharacter;
    unsigned length;
};

// Relies on `Key` listing each run without gaps and in character order.
constexpr KeyRun alphanumericRuns[] = {
    {Key::digit0, U'0', 10}, {Key::lowerA, U'a', 26}, {Key::upperA, U'A', 26}};

} // namespace

char32_t getCharFromKey(Key key) {
    // A key before the run wraps to a huge unsigned offset, so one comparison checks both ends.
    // `lowerC` has offset 2 and gives 'c'.
    for (const KeyRun& run : alphanumericRuns)
        if (const unsigned offset = unsigned(key) - unsigned(run.firstKey); offset < run.length)
            return run.firstCharacter + offset;

    switch (key) {
    case Key::space: return U' ';
    case Key::backspace: return U'\t';
    case Key::deleteKey: return 127;
    default: return 0;
    }
}

Key getAlphanumericKey(char32_t character) {
    for (const KeyRun& run : alphanumericRuns)
        if (const unsigned offset = character - run.firstCharacter; offset < run.length)
            return Key(unsigned(run.firstKey) + offset);
    return Key::unsupported;
}

} // namespace zarvo
