/*
 * Pins down what StringUtil's static helpers return, above all for empty, null, partial and
 * malformed input. There is no fixture and no shared state: each test covers one group of helpers
 * and can run alone. Several helpers that look alike differ on empty input, so a change to one
 * should not be copied to its neighbour.
 */
#include <gtest/gtest.h>

#include "app/util/StringUtil.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(CoreStringUtil, NumbersFromText) {
    // Null gives the default, but empty text gives 0 here, while longValue further down returns
    // its default for it. Text after the number is ignored.
    EXPECT_EQ(StringUtil::intValue(nullptr, -1), -1);
    EXPECT_EQ(StringUtil::intValue("", -1), 0);
    EXPECT_EQ(StringUtil::intValue("12ab", -1), 12);
    EXPECT_FLOAT_EQ(StringUtil::floatValue("2.5x", 1), 2.5f);
    EXPECT_FLOAT_EQ(StringUtil::floatValue(nullptr, 1.5f), 1.5f);
    // 65537 is 65536 + 1, and only the low 16 bits are kept.
    EXPECT_EQ(StringUtil::shortValue("65537", 0), 1);
    EXPECT_EQ(StringUtil::longValue("", 7), 7);
    EXPECT_EQ(StringUtil::longValue("-42", 7), -42);
    // Out-of-range values stop at the 32-bit limits instead of wrapping round.
    EXPECT_EQ(StringUtil::longValue("9999999999", 7), 2147483647);
    EXPECT_EQ(StringUtil::longValue("-9999999999", 7), -2147483648LL);
    // Takes the first run of digits, 12, and not the later 3; -1 means there was none.
    EXPECT_EQ(StringUtil::getNumericPart("lv12x3"), 12);
    EXPECT_EQ(StringUtil::getNumericPart("none"), -1);
}

TEST(CoreStringUtil, NumbersAndTimesToText) {
    // Six significant digits are kept, so 2345678 loses its last one and turns to exponent form.
    EXPECT_EQ(StringUtil::toString(2345678.0f), "2.34568e+06");
    EXPECT_EQ(StringUtil::toString(0.5f), "0.5");
    EXPECT_EQ(StringUtil::longToString(-9000000000LL), "-9000000000");
    // 90061 is 25 * 3600 + 60 + 1. Hours are neither padded nor turned into days, and below 3600
    // seconds they are left out.
    const std::pair<int, const char*> times[] = {
        {59, "00:59"}, {3599, "59:59"}, {3600, "1:00:00"}, {90061, "25:01:01"}};
    for (const auto& [seconds, text] : times) EXPECT_EQ(StringUtil::getTimeTextWithoutSuffix(seconds), text);
}

TEST(CoreStringUtil, TestsAndTrim) {
    EXPECT_TRUE(StringUtil::startsWith("abc", ""));
    EXPECT_TRUE(StringUtil::startsWith("abc", "ab"));
    EXPECT_FALSE(StringUtil::startsWith("abc", "bc"));
    // Empty text ends with nothing, not even an empty suffix, whereas non-empty text ends with an
    // empty one.
    EXPECT_FALSE(StringUtil::endsWith(std::string(), std::string()));
    EXPECT_TRUE(StringUtil::endsWith(std::string("a"), std::string()));
    EXPECT_FALSE(StringUtil::endsWith(std::string("c"), std::string("bc")));
    EXPECT_TRUE(StringUtil::endsWith("abc", 'c'));
    EXPECT_FALSE(StringUtil::endsWith(static_cast<const char*>(nullptr), 'c'));
    // The last two bytes are a capital E with acute accent in UTF-8. Only ASCII letters are
    // lowered, so they come back unchanged.
    std::string mixed = "AbC\xC3\x89";
    StringUtil::toLowerCase(mixed);
    EXPECT_EQ(mixed, "abc\xC3\x89");
    EXPECT_EQ(StringUtil::trim(" \t\r\n "), "");
    EXPECT_EQ(StringUtil::trim("\t a b\r\n"), "a b");
}

TEST(CoreStringUtil, Splitting) {
    // With a single-character delimiter, empty pieces at the front and in the middle are kept and
    // one at the end is dropped. A delimiter passed as std::string keeps the last one too: "x;"
    // gives "x" and "".
    EXPECT_EQ(StringUtil::splitString("a,,b", ','), (Pieces{"a", "", "b"}));
    EXPECT_EQ(StringUtil::splitString("a,", ','), (Pieces{"a"}));
    EXPECT_EQ(StringUtil::splitString(",a", ','), (Pieces{"", "a"}));
    EXPECT_TRUE(StringUtil::splitString("", ',').empty());
    // The limit of 2 cuts at the first delimiter only, so the value may contain "=" itself.
    // Without a delimiter the second piece is empty, so a caller can still read two.
    EXPECT_EQ(StringUtil::splitString("k=a=b", '=', 2), (Pieces{"k", "a=b"}));
    EXPECT_EQ(StringUtil::splitString("abc", '=', 2), (Pieces{"abc", ""}));
    EXPECT_EQ(StringUtil::splitString("k=", '=', 2), (Pieces{"k", ""}));
    EXPECT_EQ(StringUtil::splitString(std::string("x;y"), std::string(";")), (Pieces{"x", "y"}));
    EXPECT_EQ(StringUtil::splitString(std::string("x;"), std::string(";")), (Pieces{"x", ""}));
    // The delimiter acts as a pattern here: "1" and "22" are one cut each.
    EXPECT_EQ(StringUtil::splitString("a1b22c", "\\d+"), (Pieces{"a", "b", "c"}));
    EXPECT_EQ(StringUtil::splitString(std::string("abc"), std::string(";")), (Pieces{"abc"}));
    EXPECT_EQ(StringUtil::joinInt({1, -2, 3}, ", "), "1, -2, 3");
    EXPECT_EQ(StringUtil::repeat("ab", 3), "ababab");
    EXPECT_EQ(StringUtil::repeat("ab", -1), "");
}

TEST(CoreStringUtil, ReplacingAndPatterns) {
    // The scan runs from the left and goes on behind each replacement: "aa" becomes "b" and the
    // last "a" remains. As inserted text is not searched again, turning "a" into "aa" comes to an
    // end.
    EXPECT_EQ(StringUtil::replaceStr("aaa", "aa", "b"), "ba");
    EXPECT_EQ(StringUtil::replaceStr("a//b//", "//", "/"), "a/b/");
    EXPECT_EQ(StringUtil::replaceStr("xax", "a", "aa"), "xaax");
    EXPECT_EQ(StringUtil::replaceStr("abc", "", "z"), "abc");
    EXPECT_EQ(StringUtil::findMatchPatterns("hi /smile/ and /cry/!"), (Pieces{"/smile/", "/cry/"}));
    // The pattern comes first, then the text. "x*" also matches emptily at "a", but empty matches
    // are left out.
    EXPECT_EQ(StringUtil::findMatchPatterns("x*", "xxa"), (Pieces{"xx"}));
    EXPECT_STREQ(StringUtil::getSpecialMacro("/br/"), "<BR/>");
    EXPECT_STREQ(StringUtil::getSpecialMacro("/a/"), "\xE2\x86\x92 ");
    // An unknown macro gives null, so a caller has to test the result before using it.
    EXPECT_EQ(StringUtil::getSpecialMacro("/x/"), nullptr);
}

TEST(CoreStringUtil, HexAndBase64) {
    const unsigned char bytes[] = {0x0A, 0xFF};
    EXPECT_EQ(StringUtil::byteToHex(bytes, 2), "0AFF");
    EXPECT_EQ(StringUtil::byteToHex(bytes, 0), "");
    EXPECT_EQ(StringUtil::hexToByte("0aFf"), (std::vector<unsigned char>{0x0A, 0xFF}));
    // An odd digit at the end is dropped: "abc" gives only 0xAB.
    EXPECT_EQ(StringUtil::hexToByte("abc"), (std::vector<unsigned char>{0xAB}));
    EXPECT_TRUE(StringUtil::hexToByte(nullptr).empty());
    // A character that is no hex digit yields 0, the same as '0', so the result cannot tell them
    // apart.
    EXPECT_EQ(StringUtil::getHexValue('g'), 0);
    // The length 3 puts a zero byte inside the string; encoding stops there, leaving only 'A',
    // 0x41.
    EXPECT_EQ(StringUtil::encodeHexString(std::string("A\0B", 3)), "41");

    // One leftover byte is padded with "==", two with "=". The last pair produces both '+' and
    // '/'.
    const std::pair<std::string, std::string> base64[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                                                          {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xFB\xFF", "+/8="}};
    for (const auto& [plain, coded] : base64) {
        EXPECT_EQ(StringUtil::base64_encode(reinterpret_cast<const unsigned char*>(plain.data()),
                                            static_cast<unsigned int>(plain.size())),
                  coded);
        EXPECT_EQ(StringUtil::base64_decode(coded), plain);
    }
    // "foobar" broken after "Zm9vY": the complete group "Zm9v" and the partial "Y" (one leftover: nothing).
    EXPECT_EQ(StringUtil::base64_decode("Zm9vY\nmFy"), "foo");
    // Two leftover characters carry 12 bits, enough for one byte: "Ym" gives "b". Nothing after
    // the line break is read.
    EXPECT_EQ(StringUtil::base64_decode("Zm9vYm\nFy"), "foob");
}

TEST(CoreStringUtil, UrlCoding) {
    EXPECT_EQ(StringUtil::UrlEncode("a b/~\xC3\xA9"), "a%20b%2F~%C3%A9");
    // Lower-case hex is accepted, the invalid "%zz" stays as it is, and '+' does not become a
    // space.
    EXPECT_EQ(StringUtil::UrlDecode("a%20b%2f%zz+"), "a b/%zz+");
    // A decoded zero byte ends the result.
    EXPECT_EQ(StringUtil::UrlDecode("a%00b"), "a");
}

TEST(CoreStringUtil, Utf8AndWide) {
    struct Case {
        std::string utf8;
        std::u32string wide;
    };
    // A broken sequence gives one U+FFFD, and the byte that broke it is read afresh, so 'A'
    // survives after 0xE2. If that byte itself starts a sequence, as 0xC3 does, no mark is left
    // and only the new character appears.
    const Case cases[] = {
        {"\xE2\x86\x92", U"\u2192"},
        {"\xE2\x41", U"\uFFFDA"},
        {"\x80x", U"\uFFFDx"},
        {"\xF8", U"\uFFFD"},
        {"\xE2\x86", U"\uFFFD"},
        {"\xE2\xC3\xA9", U"\u00E9"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
    };
    for (const auto& c : cases) EXPECT_EQ(StringUtil::Utf8ToWStr(c.utf8), c.wide) << c.utf8;
    EXPECT_EQ(StringUtil::WStrToUtf8(U"a\u00E9\u2192\U0001F600"), "a\xC3\xA9\xE2\x86\x92\xF0\x9F\x98\x80");
    // 0x110000 is one past the last code point and becomes "?", not U+FFFD.
    EXPECT_EQ(StringUtil::WStrToUtf8(std::u32string(1, char32_t{0x110000})), "?");
}

TEST(CoreStringUtil, MapsAndHash) {
    const StringUtil::StringMap map{{"n", "12"}, {"e", ""}, {"s", "txt"}};
    EXPECT_EQ(StringUtil::getHashInt(map, "n", -1), 12);
    EXPECT_EQ(StringUtil::getHashInt(map, "x", -1), -1);
    EXPECT_EQ(StringUtil::getHashLong(map, "n", -1), 12);
    // getHashString returns a value that is present but empty, while the getMap functions below
    // treat it as missing and give the default.
    EXPECT_EQ(StringUtil::getHashString(map, "e", "d"), "");
    EXPECT_EQ(StringUtil::getMapStringWithKey(map, "e", "d"), "d");
    EXPECT_EQ(StringUtil::getMapIntWithKey(map, "e", 5), 5);
    EXPECT_EQ(StringUtil::getMapIntWithKey(map, "n", 5), 12);
    // The later "a=4" replaces "a=1", "b" without "=" gets an empty value, and "c=2=3" keeps only
    // the part up to the second "=".
    EXPECT_EQ(StringUtil::stringToMap("a=1;b;c=2=3;a=4", ';'),
              (StringUtil::StringMap{{"a", "4"}, {"b", ""}, {"c", "2"}}));
    EXPECT_EQ(StringUtil::getJavaHashCode(""), 0);
    // Each step is hash * 31 + character in 32 bits, so longer text can wrap to a negative number.
    EXPECT_EQ(StringUtil::getJavaHashCode("Achievement.csv"), -376798553);
    EXPECT_EQ(StringUtil::getJavaHashCode("ab"), 97 * 31 + 98);
}

}  // namespace
