#pragma once

#include "zarvo/client/parameter.h"

#include <array>
#include <string_view>

namespace zarvo {

/// A line of text about parameters that never allocates; what does not fit is cut off.
///
/// No text is shared with the audio thread. A listener only marks its widget dirty or raises a flag, and
/// the widget builds the text from the parameter when it animates or draws.
class ValueText {
public:
    static constexpr std::size_t maxLength = 255;

    std::string_view view() const { return {characters_.data(), length_}; }

    ValueText& append(std::string_view text);

    /// The parameter's present value.
    ValueText& appendValue(const Parameter& parameter);

    /// The parameter's unit. One that has none gets no space either.
    ValueText& appendUnit(const Parameter& parameter, bool afterSpace);

private:
    std::array<char, maxLength> characters_{};
    std::size_t length_ = 0;
};

} // namespace zarvo
