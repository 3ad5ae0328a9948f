/*
 * Parses through a single "C" locale, which the first call creates and all threads then share.
 */
#include "wrenvm/runtime/cnumber.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace wrenvm {

double strtodInCLocale(const char* text, char** stop) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtod_l(text, stop, cLocale);
}

} // namespace wrenvm
