/*
 * Parses through one "C" locale object, created by the first call and used by every later one.
 */
#include "wrenvm/runtime/cnumber.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace wrenvm {

double strtodInCLocale(const char* text, char** stop) {
    static const _locale_t cLocale = _create_locale(LC_ALL, "C");
    return _strtod_l(text, stop, cLocale);
}

} // namespace wrenvm
