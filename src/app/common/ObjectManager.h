#pragma once

#include <map>
#include <string>

#include "core/Missing.h"
#include "core/Ref.h"

// The base of the game's object caches (textures, sprite data, map textures, fragment files), keyed by name or by
// integer. Each cache loads its own kind of thing in loadResource; a failed load caches nothing, so the next ask
// tries again, but its "[Missing]" line is written once per name (again after releaseAllObject). releaseUnusedObject
// drops what only the cache still holds.
//
// Named objects are held by the cache itself; integer-keyed ones are handed over by whoever inserts them.
class ObjectManager {
public:
    virtual ~ObjectManager() = default;

    virtual engine::Ref<engine::Object> loadResource(const char* name) = 0;
    virtual engine::Object* getObject(const char* name);
    virtual engine::Object* getIntObject(int key);

    void setIntObject(int key, engine::Ref<engine::Object> object);
    void insertIntObject(int key, engine::Ref<engine::Object> object);
    void removeObjectForKey(const char* name);
    void releaseUnusedObject();
    void releaseAllObject();
    std::size_t getObjectCount() const { return objects_.size(); }
    std::size_t getIntObjectCount() const { return intObjects_.size(); }

protected:
    ObjectManager() = default;
    ObjectManager(const ObjectManager&) = delete;
    ObjectManager& operator=(const ObjectManager&) = delete;

private:
    std::map<std::string, engine::Ref<engine::Object>> objects_;
    std::map<int, engine::Ref<engine::Object>> intObjects_;
    engine::MissingNames missing_;
};
