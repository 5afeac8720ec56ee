/*
 * Caches fragment files by id and reads them from the archive on a miss. Calls qualified with
 * ObjectManager:: go to the base lookup, while the plain getIntObject may load a file. copies_
 * notes the ids made by copyFragment; an id can stay there after its object is released, so it
 * counts only together with a cache hit.
 */
#include "ui/sprite/FragmentFileManager.h"

#include "app/archive/RandomReaderMgr.h"
#include "app/util/DataBlock.h"
#include "core/Log.h"
#include "ui/sprite/FragmentFile.h"
#include "ui/sprite/SpriteData.h"

engine::Ref<engine::Object> FragmentFileManager::loadResource(const char*) {
    engine::logError("[Error]Calling unexpected FragmentFileManager::loadResource");
    return nullptr;
}

engine::Object* FragmentFileManager::getIntObject(int id) {
    if (engine::Object* cached = ObjectManager::getIntObject(id)) return cached;
    // A miss means an earlier copy under this id is gone; without the erase, a file now read for
    // it would pass for a copy.
    copies_.erase(id);
    return addFragmentFile(id);
}

FragmentFile* FragmentFileManager::getFragmentFile(int id) { return static_cast<FragmentFile*>(getIntObject(id)); }

FragmentFile* FragmentFileManager::addFragmentFile(int id) {
    const std::string path = SpriteData::getFragmentFullPathByID(id);
    const auto bytes = RandomReaderMgr::instance().readArtFile(path.c_str());
    // A failure is not remembered, so the next lookup asks the archive again.
    if (!bytes || bytes->empty()) return nullptr;
    auto file = engine::make<FragmentFile>(id);
    DataBlock block(bytes->data(), static_cast<unsigned int>(bytes->size()));
    file->initWithBytes(block);
    insertIntObject(id, file);
    // The plain getIntObject would call this method again if the id were not cached.
    return static_cast<FragmentFile*>(ObjectManager::getIntObject(id));
}

bool FragmentFileManager::copyFragment(int a, int b) {
    // This lookup may load b's own file, which then takes precedence over a copy.
    if (getIntObject(b)) return true;
    auto* source = static_cast<FragmentFile*>(getIntObject(a));
    if (!source) return false;
    auto copy = engine::make<FragmentFile>(b);
    copy->setFragmentFileData(source->getFragments(), source->isAdditive());
    copy->loadImage();
    insertIntObject(b, copy);
    copies_.insert(b);
    return true;
}

bool FragmentFileManager::isCopy(int id) { return ObjectManager::getIntObject(id) && copies_.count(id) > 0; }
