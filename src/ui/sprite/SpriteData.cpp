/*
 * Parses a sprite file from the art archive into slots, frames and animations, then derives the
 * frames' bounding boxes. A piece names a slot, the slot holds a fragment file's id, and the
 * resource manager turns that id into the file, so changing one slot changes every piece that uses
 * it. The boxes reflect the slots at the time they were computed; setFragmentFile() does not renew
 * them. Pointers returned by the lookups lead into this object's own vectors and last only as long
 * as those are not rebuilt.
 */
#include "ui/sprite/SpriteData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/archive/RandomReaderMgr.h"
#include "app/startup/ConfigManager.h"
#include "app/util/DataBlock.h"
#include "core/Log.h"
#include "ui/sprite/FragmentFile.h"
#include "ui/sprite/ResourceManager.h"
#include "ui/sprite/SpriteRect.h"

bool SpriteData::initWithFile(const std::string& name) {
    fileName_ = name;
    const auto bytes = RandomReaderMgr::instance().readArtFile(name.c_str());
    if (!bytes) return false;
    DataBlock block(bytes->data(), static_cast<unsigned int>(bytes->size()));
    return initWithBytes(block);
}

bool SpriteData::initWithBytes(DataBlock& block) {
    // The three parts lie one after another in the block, so their order is fixed. The boxes come
    // last because they need both slots and frames.
    readFragmentPart(block);
    readFramePart(block);
    readAnimationPart(block);
    caulateBoundingBox();
    return true;
}

engine::Ref<SpriteData> SpriteData::clone() const {
    auto copy = engine::make<SpriteData>();
    copy->fileName_ = fileName_;
    copy->maxWidth_ = maxWidth_;
    copy->maxHeight_ = maxHeight_;
    copy->slots_ = slots_;
    copy->frames_ = frames_;
    copy->animations_ = animations_;
    // Keyed by slot, so it has to be copied together with slots_ to stay matched.
    copy->copyHolds_ = copyHolds_;
    return copy;
}

void SpriteData::readFragmentPart(DataBlock& block) {
    const int count = block.readByte();
    slots_.assign(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        const int slot = block.readByte();
        const int16_t id = block.readShort();
        // Tested only after both values are read, so that a rejected entry is fully consumed and
        // the next one starts at the right byte. Slots that no entry names keep 0.
        if (slot >= count) {
            engine::logError("readFragmentPart: index out of bound");
            continue;
        }
        slots_[static_cast<size_t>(slot)] = id;
    }
}

void SpriteData::readFramePart(DataBlock& block) {
    const int count = block.readByte();
    const float scale = ConfigManager::instance()->getInverseContentScale();
    frames_.resize(static_cast<size_t>(count));
    for (Frame& frame : frames_) frame.initWithBytes(block, scale);
}

void SpriteData::readAnimationPart(DataBlock& block) {
    const int count = block.readByte();
    animations_.resize(static_cast<size_t>(count));
    for (SprAnimation& animation : animations_) animation.initWithBytes(block);
}

engine::Rect SpriteData::pieceBox(const FrameFragment& piece) const {
    const Fragment* fragment = getFragment(piece.slotIndex, piece.fragmentNumber);
    if (!fragment) return {};
    const float w = fragment->width, h = fragment->height;
    // The upright box around a rotated rectangle, with the angle in radians and the piece's
    // position as centre. A 40 by 20 fragment at (100, 50), turned a quarter with scale 1, has c 0
    // and s 1, so it measures 20 by 40 and starts at (90, 30).
    const float c = std::fabs(std::cos(piece.rotation)), s = std::fabs(std::sin(piece.rotation));
    const float width = (c * w + s * h) * piece.scaleX, height = (s * w + c * h) * piece.scaleY;
    return {piece.x - width / 2, piece.y - height / 2, width, height};
}

void SpriteData::caulateBoundingBox() {
    maxWidth_ = maxHeight_ = 0;
    for (Frame& frame : frames_) {
        engine::Rect box;
        // Pieces without a fragment are left out, so that the empty box pieceBox() returns for
        // them does not affect the frame's box.
        for (const FrameFragment& piece : frame.pieces)
            if (getFragment(piece.slotIndex, piece.fragmentNumber)) spriterect::reunionRect(pieceBox(piece), box);
        frame.boundingBox = box;
        // Width and height are maximised separately and may come from different frames: 100 by 20
        // and 30 by 80 give 100 and 80.
        maxWidth_ = std::max(maxWidth_, box.size.width);
        maxHeight_ = std::max(maxHeight_, box.size.height);
    }
}

int SpriteData::getFragmentID(int slot) const {
    return slot >= 0 && slot < getSlotCount() ? slots_[static_cast<size_t>(slot)] : -1;
}

FragmentFile* SpriteData::getFragmentFile(int slot) const {
    const int id = getFragmentID(slot);
    if (id < 0) return nullptr;
    return ResourceManager::instance().fragmentFiles().getFragmentFile(id);
}

const Fragment* SpriteData::getFragment(int slot, int number) const {
    FragmentFile* file = getFragmentFile(slot);
    return file ? file->getFragment(number) : nullptr;
}

int SpriteData::getFragmentIndexByFragmentFileID(int id) const {
    // Returns a slot number; when several slots hold the same id, the lowest one wins.
    auto it = std::find(slots_.begin(), slots_.end(), id);
    return it == slots_.end() ? -1 : static_cast<int>(it - slots_.begin());
}

bool SpriteData::setFragmentFile(int slot, int id) {
    if (slot < 0 || slot >= getSlotCount()) {
        engine::logError("[Error]SpriteData::setFragmentFile, Invalid Index:%i", slot);
        return false;
    }
    slots_[static_cast<size_t>(slot)] = id;
    // Drops the entry of the slot's former file; otherwise a slot changed from a copy to an
    // ordinary file would keep the old copy's entry.
    copyHolds_.erase(slot);
    FragmentFileManager& cache = ResourceManager::instance().fragmentFiles();
    if (cache.isCopy(id)) copyHolds_[slot] = cache.getFragmentFile(id);
    return true;
}

std::string SpriteData::getFragmentFullPathByID(int id) { return std::to_string(id) + FRAGMENT_FILE_SUFFIX; }

int SpriteData::getFragmentFileIDByPath(const std::string& path) {
    // Folders and extension are dropped before the conversion, and atoi gives 0 for a name that
    // does not begin with a number.
    return std::atoi(std::filesystem::path(path).stem().string().c_str());
}

const SprAnimation* SpriteData::getAnimationByID(int id) const {
    // The first match wins if an id occurs twice; this is a linear search, while
    // getAnimationByIndex() goes straight to the entry.
    auto it = std::find_if(animations_.begin(), animations_.end(), [&](const SprAnimation& a) { return a.id == id; });
    return it == animations_.end() ? nullptr : &*it;
}

const SprAnimation* SpriteData::getAnimationByIndex(int index) const {
    return index >= 0 && index < getAnimationCount() ? &animations_[static_cast<size_t>(index)] : nullptr;
}

const Frame* SpriteData::getFrame(int index) const {
    return index >= 0 && index < getFrameCount() ? &frames_[static_cast<size_t>(index)] : nullptr;
}

engine::Rect SpriteData::getBoundingBoxByAnimationID(int id) const {
    engine::Rect box;
    const SprAnimation* animation = getAnimationByID(id);
    if (!animation) return box;
    // Joins the boxes of the frames the steps show. Steps with an unknown frame number are
    // skipped, and an unknown id has already returned the default rectangle.
    for (const AnimationFrameInfo& step : animation->steps)
        if (const Frame* frame = getFrame(step.frameNumber)) spriterect::reunionRect(frame->boundingBox, box);
    return box;
}
