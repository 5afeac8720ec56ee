/*
 * Converts whole trees by recursion in both directions: a container is created first, then each
 * child is converted and added, and a child that comes back null is skipped. On the way to JSON
 * each value is held by a unique pointer until its parent takes over the reference.
 */
#include "app/util/ZNJsonHelper.h"

#include <cstdint>

#include "core/Log.h"

namespace {

// Dictionary keys may be text or integers while JSON names are text, so key 12 is written as "12"
// and reads back as a string key.
std::string keyText(const engine::Dictionary::Key& key) {
    if (const auto* text = std::get_if<std::string>(&key)) return *text;
    return std::to_string(std::get<int64_t>(key));
}

}  // namespace

engine::Ref<engine::Object> ZNJsonHelper::getObjectFromJson(const json_t* value) {
    if (value == nullptr) return {};
    switch (json_typeof(value)) {
        case JSON_OBJECT: {
            auto dictionary = engine::Dictionary::create();
            const char* name = nullptr;
            json_t* member = nullptr;
            // The jansson loop macro wants a non-const pointer; the loop only reads the object.
            json_object_foreach(const_cast<json_t*>(value), name, member) {
                if (auto converted = getObjectFromJson(member)) dictionary->set(std::string(name), converted.get());
            }
            return dictionary;
        }
        case JSON_ARRAY: {
            auto array = engine::Array::create();
            size_t index = 0;
            json_t* element = nullptr;
            json_array_foreach(const_cast<json_t*>(value), index, element) {
                if (auto converted = getObjectFromJson(element)) array->add(converted.get());
            }
            return array;
        }
        case JSON_STRING:
            // Passing the length keeps a string that contains a zero byte whole.
            return engine::String::create(std::string(json_string_value(value), json_string_length(value)));
        case JSON_INTEGER:
            // Going through uint32_t drops the high bits: 4294967297 becomes 1 and 2147483648
            // becomes -2147483648.
            return engine::Integer::create(static_cast<int32_t>(static_cast<uint32_t>(json_integer_value(value))));
        case JSON_REAL:
            return engine::Double::create(json_real_value(value));
        case JSON_TRUE:
            return engine::Bool::create(true);
        case JSON_FALSE:
            return engine::Bool::create(false);
        case JSON_NULL:
            return engine::String::create("");
    }
    ENGINE_ASSERT(false, "");
    return {};
}

ZNJsonHelper::Json ZNJsonHelper::getJsonFromObject(const engine::Object* object) {
    if (const auto* dictionary = dynamic_cast<const engine::Dictionary*>(object)) {
        Json result(json_object());
        // json_object_set_new takes over the reference, hence release(); keeping it in the unique
        // pointer as well would free the value twice.
        for (const auto& entry : *dictionary)
            if (Json value = getJsonFromObject(entry.value.get()))
                json_object_set_new(result.get(), keyText(entry.key).c_str(), value.release());
        return result;
    }
    if (const auto* array = dynamic_cast<const engine::Array*>(object)) {
        Json result(json_array());
        for (const auto& element : *array)
            if (Json value = getJsonFromObject(element.get())) json_array_append_new(result.get(), value.release());
        return result;
    }
    // jansson gives null for text that is not valid UTF-8, and the parent then leaves the entry
    // out.
    if (const auto* text = dynamic_cast<const engine::String*>(object))
        return Json(json_stringn(text->value().data(), text->value().size()));
    if (const auto* integer = dynamic_cast<const engine::Integer*>(object)) return Json(json_integer(integer->value()));
    // JSON has no NaN or infinity; json_real returns null for them, so they too are left out of
    // their parent.
    if (const auto* number = dynamic_cast<const engine::Double*>(object)) return Json(json_real(number->value()));
    if (const auto* number = dynamic_cast<const engine::Float*>(object))
        return Json(json_real(static_cast<double>(number->value())));
    if (const auto* flag = dynamic_cast<const engine::Bool*>(object)) return Json(json_boolean(flag->value()));
    // A null object also ends here, since every dynamic_cast above yields null for it.
    ENGINE_ASSERT(false, "");
    return {};
}
