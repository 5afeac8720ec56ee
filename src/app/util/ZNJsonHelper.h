#pragma once

#include <jansson.h>

#include <memory>

#include "core/Ref.h"
#include "core/Value.h"

// Converts between JSON values and the engine's dictionaries, arrays, strings and numbers. JSON integers keep their
// low 32 bits (the game's numbers are 32-bit); JSON null becomes the empty string. A value that cannot be converted
// is null, after an assertion line naming the function, and is left out of its object or array.
class ZNJsonHelper {
public:
    struct JsonRelease {
        void operator()(json_t* value) const { json_decref(value); }
    };
    using Json = std::unique_ptr<json_t, JsonRelease>;

    static engine::Ref<engine::Object> getObjectFromJson(const json_t* value);
    static Json getJsonFromObject(const engine::Object* object);
};
