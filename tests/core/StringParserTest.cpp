/*
 * Checks how tags of the form "<-word argument->" are expanded, by patternString into plain text
 * and by patternToColorString into "{s|text|colour}" pieces. Names come from two installed
 * functions, one asked by kind and id, the other for the player. The fixture installs both before
 * each test and clears them afterwards, and a test may change the player's name midway.
 */
#include <gtest/gtest.h>

#include "app/text/StringParser.h"

namespace {

// NPC 12 is "Elder", item 5 "Sword", city 3 "Rivertown"; others have no name. The player is "Ann".
class CoreStringParser : public ::testing::Test {
protected:
    void SetUp() override { useName("Ann"); }
    // The sources are static state of the parser; empty ones keep these names out of other tests.
    void TearDown() override { StringParser::setNameSources({}); }

    static void useName(std::string player) {
        // The player's name is captured by value, as the source is called long after useName has
        // returned.
        StringParser::setNameSources({[](StringParser::NameKind kind, int id) -> std::string {
                                          using K = StringParser::NameKind;
                                          if (kind == K::Npc && id == 12) return "Elder";
                                          if (kind == K::Item && id == 5) return "Sword";
                                          if (kind == K::City && id == 3) return "Rivertown";
                                          // An empty string means no name, which the parser turns
                                          // into "<unknown npc>" and the like.
                                          return "";
                                      },
                                      [player] { return player; }});
    }
};

TEST_F(CoreStringParser, PlainExpansion) {
    // In a colour tag the first digit is the colour and the rest is text: "color2Lv.5" is colour 2
    // with "Lv.5". 5 is not a colour, so that tag stays as written.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Hi <-npc12->!", "Hi Elder!"},
        {"<-npc99->", "<unknown npc>"},
        {"<-monster7-> <-chapter1->", "<unknown monster> <unknown chapter>"},
        {"<-color2Hello->", "Hello"},
        {"<-color2Lv.5-> up", "Lv.5 up"},
        {"<-me->, meet <-npc12->", "Ann, meet Elder"},
        {"<-item5-> and <-item5->", "Sword and Sword"},
        {"<-citytown->", "<unknown city>"},  // no digits reads as id 0
        {"a<-color1->b", "ab"},              // an empty colour tag is dropped
        {"<-color5x-> stays", "<-color5x-> stays"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(StringParser::patternString(text), expected) << text;
}

TEST_F(CoreStringParser, ColoredExpansion) {
    // A bare "<-me->" stays uncoloured, while a letter after it brings the colour. Npc names use
    // the value of colour 2, items that of 3, monsters that of 4, cities and chapters that of 1.
    // The "<unknown ...>" texts are coloured as well.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<-color2Hello->", "{s|Hello|0x002aff}"},
        {"<-meX->", "{s|Ann|0x002aff}"},
        {"<-me->!", "Ann!"},
        {"<-npc12-><-item5->", "{s|Elder|0x002aff}{s|Sword|0xb80000}"},
        {"<-monster1-> <-city3-> <-chapter4->",
         "{s|<unknown monster>|0xaf00e9} {s|Rivertown|0x0e7a25} {s|<unknown chapter>|0x0e7a25}"},
        {"<-color4a(b)->", "{s|a(b)|0xaf00e9}"},
        {"x<-color3->y", "xy"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(StringParser::patternToColorString(text), expected) << text;
}

TEST_F(CoreStringParser, InsertedNamesAreNotReadAsMarkup) {
    // The name looks like the tag that inserts it. It must go in as finished text, since expanding
    // it again would never end.
    useName("<-me->");
    EXPECT_EQ(StringParser::patternToColorString("<-me-> vs <-meZ->"), "<-me-> vs {s|<-me->|0x002aff}");
    useName("<-npc12->");
    EXPECT_EQ(StringParser::patternString("I am <-me->"), "I am <-npc12->");
}

TEST_F(CoreStringParser, ATagAroundTheNameTakesTheNameAsItsArgument) {
    // The inner tag is resolved first, and its result "Ann" becomes the text of the colour tag.
    EXPECT_EQ(StringParser::patternToColorString("Hi <-color2<-me->->!"), "Hi {s|Ann|0x002aff}!");
    EXPECT_EQ(StringParser::patternString("Hi <-color2<-me->->!"), "Hi Ann!");
    // The name is coloured, yet its own text is still not read as markup.
    useName("<-color3x->");
    // The result has the value of colour 1 from the outer tag, not that of colour 3 from inside
    // the name.
    EXPECT_EQ(StringParser::patternToColorString("<-color1<-me->->"), "{s|<-color3x->|0x0e7a25}");
    // Only the inserted text is exempt: a real tag after it is still expanded.
    EXPECT_EQ(StringParser::patternString("<-color1<-me->-> and <-npc12->"), "<-color3x-> and Elder");
    // Without a name the tag has nothing to colour.
    useName("");
    EXPECT_EQ(StringParser::patternToColorString("a<-color2<-me->->b"), "ab");
}

TEST_F(CoreStringParser, Colors) {
    // 0 and 5 lie just outside the range 1 to 4 and fall back to 0xffffff.
    const std::vector<std::pair<int, std::string>> cases = {{1, "0x0e7a25"}, {2, "0x002aff"}, {3, "0xb80000"},
                                                            {4, "0xaf00e9"}, {0, "0xffffff"}, {5, "0xffffff"}};
    for (const auto& [n, color] : cases) EXPECT_EQ(StringParser::getColor(n), color) << n;
}

}  // namespace
