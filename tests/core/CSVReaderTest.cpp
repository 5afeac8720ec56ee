/*
 * Runs CSVReader::dataTo2DArray over a table of small texts and compares the rows it returns, so
 * each quirk of the tab and line splitting is pinned by one case.
 */
#include <gtest/gtest.h>

#include "app/util/CSVReader.h"

namespace {

using Table = CSVReader::Table;

TEST(CoreCSVReader, TabSeparatedQuirks) {
    struct Case {
        const char* what;
        std::string text;
        int skipRows;
        Table expected;
    };
    // The zero-byte case gives its length, 9, because a string built from the bare literal would
    // already stop at the zero and leave the reader nothing to cut.
    const Case cases[] = {
        {"empty field kept, trailing line feed dropped", "a\tb\t\tc\n1\t2\n", 0, {{"a", "b", "", "c"}, {"1", "2"}}},
        {"empty middle line", "x\n\ny", 0, {{"x"}, {}, {"y"}}},
        {"trailing tab dropped", "x\t", 0, {{"x"}}},
        {"leading tab gives an empty first field", "\tx", 0, {{"", "x"}}},
        {"header skipped", "id\tname\n1\tsword\n", 1, {{"1", "sword"}}},
        {"skip past the end", "id\tname\n1\tsword\n", 5, {}},
        {"negative skip", "id\tname\n1\tsword\n", -1, {}},
        {"carriage returns stay", "a\r\nb\r\n", 0, {{"a\r"}, {"b\r"}}},
        {"text ends at a zero byte", std::string("a\tb\nc\0d\ne", 9), 0, {{"a", "b"}, {"c"}}},
        {"no quoting", "\"a\tb\"\n", 0, {{"\"a", "b\""}}},
        {"empty text", "", 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSVReader::dataTo2DArray(c.text.data(), static_cast<int>(c.text.size()), c.skipRows), c.expected)
            << c.what;
    // The length of 5 shows that the null pointer itself gives the empty table.
    EXPECT_TRUE(CSVReader::dataTo2DArray(nullptr, 5).empty());
}

}  // namespace
