/*
 * Reads the cut of a picture into numbered pieces and answers what drawing needs to know about
 * them. initWithBytes takes both the picture and the cut; a copy gets its cut from
 * setFragmentFileData and its picture from a separate loadImage call.
 */
#include "ui/sprite/FragmentFile.h"

#include <algorithm>
#include <string>

#include "app/archive/RandomReaderMgr.h"
#include "app/util/DataBlock.h"
#include "core/Log.h"
#include "render/Texture.h"

bool FragmentFile::initWithBytes(DataBlock& block) {
    // Drops the old texture first, or loadImage would log that one is already held.
    clean();
    loadImage();
    const int count = block.readByte();
    pieces_.resize(static_cast<size_t>(count));
    for (Fragment& piece : pieces_) {
        // The reads follow the record layout, nine bytes a piece: one for the number, then four
        // shorts.
        piece.number = static_cast<int16_t>(block.readByte());
        piece.x = block.readShort();
        piece.y = block.readShort();
        piece.width = block.readShort();
        piece.height = block.readShort();
    }
    additive_ = block.readByte() == kAdditiveBlend;
    return true;
}

void FragmentFile::loadImage() {
    if (texture_) engine::logError("BUG: FragmentFile::loadImage(), image already loaded!");
    const std::string picture = std::to_string(id_) + ".png";
    texture_ = RandomReaderMgr::instance().readArtTexture(picture.c_str());
}

void FragmentFile::clean() {
    texture_ = nullptr;
    pieces_.clear();
}

void FragmentFile::setFragmentFileData(const std::vector<Fragment>& pieces, bool additive) {
    pieces_ = pieces;
    additive_ = additive;
}

// The first match wins on duplicate numbers; the pointer lasts until pieces_ is next changed.
const Fragment* FragmentFile::getFragment(int number) const {
    auto it =
        std::find_if(pieces_.begin(), pieces_.end(), [&](const Fragment& piece) { return piece.number == number; });
    return it == pieces_.end() ? nullptr : &*it;
}

bool FragmentFile::getBlend(engine::BlendFunc& blend, bool translucent) const {
    // An opaque additive piece gives src × (1 − dst) + dst, so 0.5 over 0.5 makes 0.75 and the sum
    // does not pass 1.
    if (additive_)
        blend = translucent ? engine::BlendFunc{kOneMinusSrcAlpha, kOne} : engine::BlendFunc{kOneMinusDstColor, kOne};
    else
        blend =
            translucent ? engine::BlendFunc{kSrcAlpha, kOneMinusSrcAlpha} : engine::BlendFunc{kOne, kOneMinusSrcAlpha};
    return additive_;
}
