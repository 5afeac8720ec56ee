/*
 * Pins down how string tables are parsed, how missing keys are answered and how format strings
 * cope with wrong arguments. The parser tests fill a table of their own through parse(), while the
 * lookup test loads text into the shared Language instance and reads it back.
 */
#include <gtest/gtest.h>

#include "app/text/Language.h"
#include "app/text/TextFormat.h"

namespace {

// Starts from an empty table, so comparing the result also reveals entries that should not be
// there.
Language::Table parse(const std::string& text) {
    Language::Table table;
    Language::parseStrings(text, table);
    return table;
}

TEST(CoreLanguage, EntriesAreCutAtSemicolonAndLineFeed) {
    struct Case {
        const char* name;
        std::string text;
        Language::Table expected;
    };
    // An entry ends at a semicolon directly followed by a line feed. With "\r\n" line ends that
    // pair never occurs, so the whole text is one entry and just its first key and value survive.
    const std::vector<Case> cases = {
        {"escapes and %@", "\"TIP_1\" = \"Hello %@\\nWorld\";\n", {{"TIP_1", "Hello %s\nWorld"}}},
        {"escaped quote stays in the value", "\"Q\" = \"say \\\"hi\\\" now\";\n", {{"Q", "say \"hi\" now"}}},
        {"two on one line are one entry", "\"A\" = \"1\"; \"B\" = \"2\";\n", {{"A", "1"}}},
        {"a later key wins", "\"K\" = \"first\";\n\"K\" = \"second\";\n", {{"K", "second"}}},
        {"last entry needs no separator", "\"A\" = \"1\";\n\"B\" = \"2\"", {{"A", "1"}, {"B", "2"}}},
        {"three quotes: the value runs to the end", "\"A\" = \"open end;\n", {{"A", "open end"}}},
        {"comments and blank lines cost nothing", "// header\n\n\"A\" = \"1\";\n\n", {{"A", "1"}}},
        {"carriage returns make one entry", "\"A\" = \"1\";\r\n\"B\" = \"2\";\r\n", {{"A", "1"}}},
        {"escaped line feed", "\"A\" = \"x\\\ny\";\n", {{"A", "x\ny"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse(c.text), c.expected) << c.name;
}

TEST(CoreLanguage, AbsentKeysFallBackToTheDefaultOrTheBracketedKey) {
    Language* language = Language::instance();
    std::string text = "\"HELLO\" = \"Hi\";\n\"CUT\" = \"go";
    // Appended as a single character, because a zero byte inside a literal would end the literal
    // when it is added.
    text += '\0';
    text += "ne\";\n\"AFTER\" = \"no\";\n";
    language->loadFromText(text);
    EXPECT_STREQ(language->getText("HELLO", "x"), "Hi");
    EXPECT_STREQ(language->getText("NOPE", "fallback"), "fallback");
    EXPECT_STREQ(language->getText("NOPE", nullptr), "[NOPE]");
    // The text ends at its first zero byte.
    EXPECT_STREQ(language->getText("CUT", nullptr), "go");
    EXPECT_STREQ(language->getText("AFTER", nullptr), "[AFTER]");
    EXPECT_EQ(language->size(), 2u);
}

TEST(CoreTextFormat, SurvivesMismatchedArguments) {
    EXPECT_EQ(TextFormat::format("%d万", {10LL}), "10万");
    // A missing argument becomes empty text, and a surplus one, like the 7 below, is dropped.
    EXPECT_EQ(TextFormat::format("%s has %d", {std::string("Ann")}), "Ann has ");
    EXPECT_EQ(TextFormat::format("%s/%s", {3LL, std::string("b"), 7LL}), "3/b");
    EXPECT_EQ(TextFormat::format("%d%%", {std::string("42x")}), "42%");
    // 2.25 is exact in binary, so one decimal rounds to the even digit, 2.2, which is then padded
    // with zeros to five characters.
    EXPECT_EQ(TextFormat::format("%.2d:%05.1f|%-4s|", {5LL, 2.25, std::string("ab")}), "05:002.2|ab  |");
    EXPECT_EQ(TextFormat::format("%n %", {}), "%n %");
}

}  // namespace
