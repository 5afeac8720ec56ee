/*
 * Converts jansson values to engine objects and back, checking which type each value becomes and
 * what is left out. JSON text is parsed into an owning wrapper, whose raw pointer goes to the
 * converter; the way back is compared as compact text.
 */
#include <gtest/gtest.h>

#include "app/util/ZNJsonHelper.h"
#include "scene/Node.h"

namespace {

ZNJsonHelper::Json parseJson(const char* text) {
    // JSON_DECODE_ANY admits a bare value such as -1 as the whole document. Invalid text makes
    // json_loads return null.
    json_error_t error;
    return ZNJsonHelper::Json(json_loads(text, JSON_DECODE_ANY, &error));
}

std::string dump(const ZNJsonHelper::Json& value) {
    // json_dumps returns allocated text, or null on failure. The text is copied before it is
    // freed, and free accepts null.
    char* text = json_dumps(value.get(), JSON_COMPACT | JSON_ENCODE_ANY);
    std::string out = text == nullptr ? "<null>" : text;
    free(text);
    return out;
}

TEST(CoreZNJsonHelper, JsonToEngineObjects) {
    const auto json = parseJson(
        "{\"n\":4294967297,\"r\":0.25,\"t\":true,\"f\":false,\"z\":null,\"s\":\"hi\","
        "\"a\":[1,\"x\",[]],\"o\":{}}");
    ASSERT_TRUE(json);
    auto object = ZNJsonHelper::getObjectFromJson(json.get());
    auto* dictionary = dynamic_cast<engine::Dictionary*>(object.get());
    ASSERT_NE(dictionary, nullptr);
    // 4294967297 is 2^32 + 1, so the low half is 1.
    EXPECT_EQ(dictionary->getAs<engine::Integer>(std::string("n"))->value(), 1);  // low 32 bits
    EXPECT_DOUBLE_EQ(dictionary->getAs<engine::Double>(std::string("r"))->value(), 0.25);
    EXPECT_TRUE(dictionary->getAs<engine::Bool>(std::string("t"))->value());
    EXPECT_FALSE(dictionary->getAs<engine::Bool>(std::string("f"))->value());
    // A JSON null is kept as an empty string, so its key does not vanish.
    EXPECT_EQ(dictionary->getAs<engine::String>(std::string("z"))->value(), "");
    EXPECT_EQ(dictionary->getAs<engine::String>(std::string("s"))->value(), "hi");
    auto* array = dictionary->getAs<engine::Array>(std::string("a"));
    ASSERT_NE(array, nullptr);
    // The empty inner array counts as an element too.
    EXPECT_EQ(array->count(), 3u);
    EXPECT_EQ(ZNJsonHelper::getObjectFromJson(nullptr), nullptr);
    const auto negative = parseJson("-1");
    // The temporary reference lives until the end of the full expression, so the raw pointer is
    // still valid when value() is called.
    EXPECT_EQ(dynamic_cast<engine::Integer*>(ZNJsonHelper::getObjectFromJson(negative.get()).get())->value(), -1);
}

TEST(CoreZNJsonHelper, EngineObjectsToJson) {
    auto dictionary = engine::Dictionary::create();
    // Each value is a temporary that ends with its statement, so the container must hold a
    // reference of its own.
    dictionary->set(std::string("half"), engine::Float::create(0.5f).get());
    dictionary->set(std::string("i"), engine::Integer::create(-7).get());
    // JSON keys are text, so the integer key 3 comes out as "3".
    dictionary->set(int64_t{3}, engine::Bool::create(true).get());
    auto array = engine::Array::create();
    array->add(engine::String::create("x").get());
    array->add(engine::Node::create().get());  // not convertible: left out
    array->add(engine::Double::create(2.5).get());
    dictionary->set(std::string("list"), array.get());
    // Members are expected in the order they were set; moving a set call above changes this text.
    // 0.5 and 2.5 are exact in binary, so they print without stray digits.
    EXPECT_EQ(dump(ZNJsonHelper::getJsonFromObject(dictionary.get())),
              "{\"half\":0.5,\"i\":-7,\"3\":true,\"list\":[\"x\",2.5]}");
    EXPECT_EQ(dump(ZNJsonHelper::getJsonFromObject(engine::Dictionary::create().get())), "{}");
    EXPECT_FALSE(ZNJsonHelper::getJsonFromObject(nullptr));
}

}  // namespace
