/*
 * Caches shared objects in two maps, one by name and one by integer; getObject loads a name on
 * first request, while integer entries are put in from outside. The pointers handed out are plain
 * and the cache keeps its own reference, so a caller that keeps one needs a reference too, or a
 * later release may free the object.
 */
#include "app/common/ObjectManager.h"

#include "core/Log.h"
#include "core/Missing.h"

namespace {

// Entries whose object nobody but the cache holds.
template <typename Map>
void dropUnused(Map& objects) {
    std::erase_if(objects, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

}  // namespace

engine::Object* ObjectManager::getObject(const char* name) {
    const std::string key = name ? name : "";
    if (auto it = objects_.find(key); it != objects_.end()) return it->second.get();
    auto object = loadResource(key.c_str());
    if (!object) {
        // A failure is reported once but not cached, so each later call tries the load again.
        if (missing_.first(key)) engine::logMissing("ObjectManager::getObject, failed to load: %s", key.c_str());
        return nullptr;
    }
    engine::Object* raw = object.get();
    objects_.emplace(key, std::move(object));
    return raw;
}

engine::Object* ObjectManager::getIntObject(int key) {
    auto it = intObjects_.find(key);
    return it == intObjects_.end() ? nullptr : it->second.get();
}

void ObjectManager::setIntObject(int key, engine::Ref<engine::Object> object) {
    if (getIntObject(key) != nullptr) {
        engine::log("ObjectManager::setIntObject, duplicate key");
        return;
    }
    insertIntObject(key, std::move(object));
}

void ObjectManager::insertIntObject(int key, engine::Ref<engine::Object> object) {
    // Null is never stored, which dropUnused relies on when it dereferences every entry. An
    // existing key silently keeps its first object.
    if (object) intObjects_.try_emplace(key, std::move(object));
}

void ObjectManager::removeObjectForKey(const char* name) { objects_.erase(name ? name : ""); }

void ObjectManager::releaseUnusedObject() {
    // An object freed by this pass may have held a named one, which the next pass then finds
    // unused.
    dropUnused(intObjects_);
    dropUnused(objects_);
}

void ObjectManager::releaseAllObject() {
    // Objects still held elsewhere are logged but outlive the clearing, which drops just the
    // cache's reference.
    for (const auto& [name, object] : objects_) {
        if (object->referenceCount() != 1)
            engine::log("[MEM]Invalid retain count when releasing:%s, refCount:%i", name.c_str(),
                        object->referenceCount());
    }
    objects_.clear();
    intObjects_.clear();
    missing_.clear();
}
