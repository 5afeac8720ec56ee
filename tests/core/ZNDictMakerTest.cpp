/*
 * Checks how property-list XML becomes an engine dictionary. The input is either a whole document
 * given to FileUtil or single start, text and end calls made on a ZNDictMaker. The cases cover how
 * values are converted, text that arrives in pieces, and documents that yield no dictionary at
 * all.
 */
#include <gtest/gtest.h>

#include "app/file/FileUtil.h"
#include "app/util/ZNDictMaker.h"
#include "io/SaxParser.h"

namespace {

// The marker keeps a missing value apart from an empty string and makes a failed comparison
// readable instead of following a null pointer.
std::string stringAt(engine::Dictionary& dictionary, const std::string& key) {
    auto* value = dictionary.getAs<engine::String>(key);
    return value == nullptr ? "<none>" : value->value();
}

// The result is empty when the document yields no dictionary, so callers assert it before
// following it.
engine::Ref<engine::Dictionary> parse(const std::string& xml) {
    return FileUtil::createDictionaryWithContentsOfData(xml.data(), static_cast<unsigned int>(xml.size()));
}

TEST(CoreZNDictMaker, ValuesBecomeStrings) {
    // Numbers keep their spelling, so "1.50" does not shrink to "1.5"; true and false become "1"
    // and "0". A date is not stored, and its key does not appear either.
    const auto dictionary = parse(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
        "<key>a</key><integer>5</integer><key>b</key><true/><key>c</key><false/><key>r</key><real>1.50</real>"
        "<key>list</key><array><string>x</string><string>y</string><dict><key>k</key><string>v</string></dict>"
        "</array><key>when</key><date>2014-03-05T00:00:00Z</date><key>s</key><string></string>"
        "<key>dup</key><string>1</string><string>2</string></dict></plist>");
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(stringAt(*dictionary, "a"), "5");
    EXPECT_EQ(stringAt(*dictionary, "b"), "1");
    EXPECT_EQ(stringAt(*dictionary, "c"), "0");
    EXPECT_EQ(stringAt(*dictionary, "r"), "1.50");
    EXPECT_EQ(stringAt(*dictionary, "s"), "");
    EXPECT_EQ(stringAt(*dictionary, "dup"), "2");  // a second value after one key replaces the first
    EXPECT_FALSE(dictionary->contains(std::string("when")));
    auto* list = dictionary->getAs<engine::Array>(std::string("list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 3u);
    EXPECT_EQ(static_cast<engine::String*>(list->at(1))->value(), "y");
    // The array mixes strings and a dictionary, so the type of the element is checked before its
    // key is read.
    auto* inner = dynamic_cast<engine::Dictionary*>(list->at(2));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(stringAt(*inner, "k"), "v");
}

TEST(CoreZNDictMaker, KeysDeliveredInPiecesAreCollectedWhole) {
    // Calling the handler directly fixes where the text is cut, which a parser would decide for
    // itself. The pieces must be joined until the end tag arrives.
    ZNDictMaker maker;
    maker.startElement("plist", {});
    maker.startElement("dict", {});
    maker.startElement("key", {});
    maker.text("long");
    maker.text("Key");
    maker.text("Name");
    maker.endElement("key");
    maker.startElement("string", {});
    maker.text("va");
    maker.text("lue");
    maker.endElement("string");
    maker.endElement("dict");
    // The root can be read once the dictionary has closed; the end of "plist" was not sent.
    ASSERT_TRUE(maker.root());
    EXPECT_EQ(stringAt(*maker.root(), "longKeyName"), "value");
    EXPECT_EQ(maker.root()->count(), 1u);
    // An entity within the key is a likely place for a parser to deliver the text in several
    // pieces.
    const auto dictionary = parse("<plist><dict><key>ab&amp;cd</key><string>1</string></dict></plist>");
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(stringAt(*dictionary, "ab&cd"), "1");
}

TEST(CoreZNDictMaker, OrphanValuesAndBadDocuments) {
    // Strings outside a dictionary are dropped, also those in an outer array, and the dictionary
    // that follows them still becomes the root.
    const auto dictionary = parse(
        "<plist><string>lost</string><array><string>also lost</string></array>"
        "<dict><key>k</key><string>v</string></dict></plist>");
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(dictionary->count(), 1u);
    EXPECT_EQ(stringAt(*dictionary, "k"), "v");
    // Well-formed XML, but without a dictionary there is nothing to return.
    EXPECT_FALSE(parse("<plist><array><string>x</string></array></plist>"));
    EXPECT_FALSE(parse("<plist><dict><key>k</key><string>v</str"));  // truncated
    EXPECT_FALSE(FileUtil::createDictionaryWithContentsOfData(nullptr, 0));
}

}  // namespace
