#include <gtest/gtest.h>

#include "widget/EditText.h"

namespace {

using engine::EditBoxInputMode;
using engine::EditText;

TEST(EngineEditText, ModesKeepOnlyWhatTheyAccept) {
    struct Case {
        EditBoxInputMode mode;
        const char* typed;
        const char* kept;
    };
    const Case cases[] = {
        {EditBoxInputMode::Any, "a b\n中文", "a b中文"},
        {EditBoxInputMode::Numeric, "1a2.3-中4", "1234"},
        {EditBoxInputMode::Decimal, "1.2.3", "1.23"},
        {EditBoxInputMode::PhoneNumber, "+86 10-x#", "+86 10-#"},
        {EditBoxInputMode::EmailAddress, "a b@c.d中", "ab@c.d"},
        {EditBoxInputMode::SingleLine, "one\r\ntwo\t", "onetwo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EditText text;
        text.setInputMode(c.mode);
        text.insert(c.typed);
        EXPECT_EQ(text.getText(), c.kept);
    }
}

TEST(EngineEditText, LimitCountsCharactersNotBytes) {
    EditText text;
    text.setMaxLength(3);
    EXPECT_TRUE(text.insert("中文"));
    EXPECT_TRUE(text.insert("字符"));
    EXPECT_EQ(text.getText(), "中文字");
    EXPECT_FALSE(text.insert("x"));
    EXPECT_TRUE(text.deleteBackward());  // a whole three-byte character
    EXPECT_EQ(text.getText(), "中文");
    text.setMaxLength(1);
    EXPECT_EQ(text.getText(), "中");
    text.setMaxLength(0);
    text.insert("abc");
    EXPECT_EQ(text.getText(), "中abc");
}

TEST(EngineEditText, CompositionShowsUntilCommittedAndMaskHidesEveryCharacter) {
    EditText text;
    text.insert("ab");
    text.setComposition("zhong");
    EXPECT_EQ(text.displayText(), "abzhong");
    EXPECT_EQ(text.getText(), "ab");
    text.insert("中");
    EXPECT_EQ(text.getComposition(), "");
    EXPECT_EQ(text.displayText(), "ab中");
    text.setMasked(true);
    EXPECT_EQ(text.displayText(), "***");
}

TEST(EngineEditText, CutSequenceAndEmptyDeleteAreHarmless) {
    EditText text;
    EXPECT_FALSE(text.deleteBackward());
    text.insert(std::string("a\xE4\xB8", 3));  // the last character is cut short
    EXPECT_EQ(text.getText(), "a");
}

}  // namespace
