#pragma once

namespace wrenvm {

/// `strtod` in the "C" locale, whatever locale the host has set, so that a decimal comma never reaches the
/// scripts. Any thread.
double strtodInCLocale(const char* text, char** stop);

} // namespace wrenvm
