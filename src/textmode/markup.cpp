// Markup printing: <lgreen>OK</lgreen>, <on_blue>, <b/>, &lt; and the like.

#include "textmode/console.h"

#include <array>

namespace textmode {
namespace {

// A name's place in this list is its palette index, because enterTag stores the loop index as the
// colour: "lgrey" gives 7 and "grey" gives 8. Reordering the list would recolour existing markup.
constexpr std::array<std::string_view, 16> colorNames{
    "black", "red",  "green",  "orange", "blue",  "magenta",  "cyan",  "lgrey",
    "grey",  "lred", "lgreen", "yellow", "lblue", "lmagenta", "lcyan", "white",
};

struct StyleName {
    std::string_view name;
    std::uint8_t bit;
};
constexpr std::array<StyleName, 5> styleNames{{
    {"shiny", TM_shiny},
    {"b", TM_bold},
    {"strong", TM_bold},
    {"u", TM_underline},
    {"blink", TM_blink},
}};

// The value is a view into the markup or into a string literal, so the markup has to outlive its
// tokens.
struct Token {
    enum Kind { open, close, selfClosing, text, end };
    Kind kind;
    std::string_view value; ///< the text, or the tag's name
};

/// Reads the markup one token at a time. Anything it cannot read ends the text.
class CCLInterpreter {
public:
    CCLInterpreter(TM_Console& console, std::string_view markup) : console_(console), markup_(markup) {}

    void interpret() {
        for (;;) {
            const Token token = getNextToken();
            switch (token.kind) {
            case Token::text: console_.print(token.value); break;
            case Token::open: enterTag(token.value); break;
            case Token::selfClosing:
                // Entering and restoring at once keeps saves and restores paired.
                enterTag(token.value);
                console_.restore(true);
                break;
            // The name in a closing tag is not compared with the one that was opened; whichever
            // tag was entered last is undone.
            case Token::close: console_.restore(true); break;
            case Token::end: return;
            }
        }
    }

private:
    Token getNextToken() {
        if (position_ >= markup_.size())
            return {Token::end, {}};
        const char first = markup_[position_];
        if (first == '&')
            return readEntity();
        if (first == '<')
            return readTag();
        // The first character is neither & nor <, so the run holds at least one character and the
        // loop in interpret moves forward.
        const std::size_t stop = markup_.find_first_of("&<", position_);
        const std::size_t length = (stop == std::string_view::npos ? markup_.size() : stop) - position_;
        const Token token{Token::text, markup_.substr(position_, length)};
        position_ += length;
        return token;
    }

    // Returns the character as a text token, so the < from &lt; is printed and not read as the
    // start of a tag. An unknown or unterminated entity ends the text; what came before it has
    // been printed by then.
    Token readEntity() {
        std::size_t at = position_ + 1;
        while (at < markup_.size() && markup_[at] >= 'a' && markup_[at] <= 'z')
            ++at;
        if (at >= markup_.size() || markup_[at] != ';')
            return {Token::end, {}};
        const std::string_view name = markup_.substr(position_ + 1, at - position_ - 1);
        const std::string_view character = name == "lt" ? "<" : name == "gt" ? ">" : name == "amp" ? "&" : "";
        if (character.empty())
            return {Token::end, {}};
        position_ = at + 1;
        return {Token::text, character};
    }

    Token readTag() {
        std::size_t at = position_ + 1;
        const bool closing = at < markup_.size() && markup_[at] == '/';
        if (closing)
            ++at;
        const std::size_t nameStart = at;
        while (at < markup_.size() && markup_[at] != '>') {
            // The first slash after the name ends the tag, and a > directly behind it is
            // swallowed: for <b/> the name is "b" and reading goes on after the >. A slash inside
            // a closing tag ends the text.
            if (markup_[at] == '/') {
                if (closing)
                    return {Token::end, {}};
                const std::string_view name = markup_.substr(nameStart, at - nameStart);
                ++at;
                if (at < markup_.size() && markup_[at] == '>')
                    ++at;
                position_ = at;
                return {Token::selfClosing, name};
            }
            ++at;
        }
        if (at >= markup_.size())
            return {Token::end, {}};
        position_ = at + 1;
        return {closing ? Token::close : Token::open, markup_.substr(nameStart, at - nameStart)};
    }

    void enterTag(std::string_view name) {
        // Saves even when the name turns out to be unknown, so that the matching closing tag has a
        // state of its own to restore.
        console_.save();
        TM_State& state = console_.top();
        for (const StyleName& style : styleNames)
            if (name == style.name) {
                // Styles add up through nested tags, while a colour replaces the one before it.
                state.style |= style.bit;
                return;
            }
        // With on_blue the prefix is cut off and "blue", index 4, becomes the background.
        const bool background = name.starts_with("on_");
        if (background)
            name.remove_prefix(3);
        for (std::size_t i = 0; i < colorNames.size(); ++i)
            if (name == colorNames[i])
                (background ? state.bg : state.fg) = std::uint8_t(i);
    }

    TM_Console& console_;
    std::string_view markup_;
    std::size_t position_ = 0;
};

} // namespace

void TM_Console::cprint(std::string_view markup) {
    CCLInterpreter(*this, markup).interpret();
}

} // namespace textmode
