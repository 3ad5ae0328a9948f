/*
 * Builds a line in a fixed buffer; values and units all pass through `append`, which does the
 * cutting.
 */
#include "zarvo/widgets/valuetext.h"

namespace zarvo {

ValueText& ValueText::append(std::string_view text) {
    // `copy` answers how many characters fitted, so a full buffer adds 0.
    length_ += text.copy(characters_.data() + length_, maxLength - length_);
    return *this;
}

ValueText& ValueText::appendValue(const Parameter& parameter) {
    std::array<char, maxLength + 1> value{};
    parameter.toDisplayN(value);
    return append(value.data());
}

ValueText& ValueText::appendUnit(const Parameter& parameter, bool afterSpace) {
    if (afterSpace && !parameter.label().empty())
        append(" ");
    return append(parameter.label());
}

} // namespace zarvo
