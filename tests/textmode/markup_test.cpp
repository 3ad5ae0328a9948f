#include "textmode/console.h"
#include "textmode/grid.h"

#include <gtest/gtest.h>

namespace textmode::test {
namespace {

class Markup : public testing::Test {
protected:
    Markup() { console.size(12, 2); }
    TM_Console console;
};

TEST_F(Markup, EntitiesPrintTheirCharacterAndAnUnknownOneEndsTheText) {
    struct Case {
        std::string_view markup, printed;
    };
    for (const Case c : {Case{"a&lt;b", "a<b"},
                         {"&gt;&amp;", ">&"},
                         {"x&nbsp;y", "x"},
                         {"p&lt", "p"},
                         {"q&L;r", "q"},
                         {"<lred", ""},
                         {"m</x/>n", "m"},
                         {"s<t", "s"}}) {
        console.cls();
        console.cprint(c.markup);
        EXPECT_EQ(rowText(console, 0, 0, int(c.printed.size())), c.printed) << c.markup;
        EXPECT_EQ(console.cell(int(c.printed.size()), 0).codePoint, U' ') << c.markup;
    }
}

TEST_F(Markup, AClosedTagRestoresTheColoursButKeepsTheCursor) {
    console.cprint("<lgreen>OK</lgreen> done");
    EXPECT_EQ(rowText(console, 0, 0, 7), "OK done");
    EXPECT_EQ(fgAt(console, 0, 0), TM_lgreen);
    EXPECT_EQ(fgAt(console, 1, 0), TM_lgreen);
    EXPECT_EQ(fgAt(console, 2, 0), TM_grey);
    EXPECT_EQ(fgAt(console, 6, 0), TM_grey);
    EXPECT_EQ(console.stateDepth(), 1);
}

TEST_F(Markup, TagsNestAndSetTheBackgroundThroughOn) {
    console.cprint("<on_blue><white>x</white>y</on_blue>z");
    EXPECT_EQ(console.cell(0, 0).color, TM_blue << 4 | TM_white);
    EXPECT_EQ(console.cell(1, 0).color, TM_blue << 4 | TM_grey);
    EXPECT_EQ(console.cell(2, 0).color, TM_grey);
}

TEST_F(Markup, StylesAddUpAndASelfClosingTagChangesNothing) {
    console.cprint("<b/>x<u><shiny>y</shiny></u><strong><blink>z");
    EXPECT_EQ(console.cell(0, 0).style, 0);
    EXPECT_EQ(console.cell(1, 0).style, TM_underline | TM_shiny);
    EXPECT_EQ(console.cell(2, 0).style, TM_bold | TM_blink);
    // The two tags left open stay stacked after the text.
    EXPECT_EQ(console.stateDepth(), 3);
    EXPECT_EQ(console.top().style, TM_bold | TM_blink);
}

TEST_F(Markup, AnUnknownTagIsStackedSoThatItsCloseRestores) {
    console.cprint("<red><nonsense>a</nonsense>b");
    EXPECT_EQ(fgAt(console, 0, 0), TM_red);
    EXPECT_EQ(fgAt(console, 1, 0), TM_red);
}

TEST_F(Markup, PastThirtyTwoStatesATagChangesTheTopInPlace) {
    std::string markup;
    for (int i = 0; i < 31; ++i)
        markup += "<yellow>";
    markup += "<cyan><red>";
    console.cprint(markup);
    EXPECT_EQ(console.stateDepth(), 32);
    EXPECT_EQ(console.top().fg, TM_red);
    console.cprint("</red>x");
    // The 33rd tag overwrote the 32nd, so closing it returns to the 31st.
    EXPECT_EQ(fgAt(console, 0, 0), TM_yellow);
}

} // namespace
} // namespace textmode::test
