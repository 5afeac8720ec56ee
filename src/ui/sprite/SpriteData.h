#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Object.h"
#include "core/Ref.h"
#include "ui/sprite/FragmentFile.h"
#include "ui/sprite/Frame.h"
#include "ui/sprite/SprAnimation.h"

class DataBlock;

// The loaded contents of one sprite file (".spr"): a slot table of fragment-file ids, the frames as arrangements of
// fragment pieces with their collision boxes and mount points, and the animations as sequences of frames.
//
// The format has no header or check: a file that ends early reads 0 for everything missing, so a truncated file
// loads as empty or zero-filled records. Counts are bytes, so nothing read can grow beyond 255 entries a list.
// Positions and scales are multiplied by the configuration's inverse content scale. Loading the bounding boxes loads
// every fragment file (and picture) the sprite names through the fragment cache.
class SpriteData : public engine::Object {
public:
    static constexpr int DEFAULT_EMPTY_FR_ID = 9999;
    static constexpr const char* FRAGMENT_FILE_SUFFIX = ".fr";
    // Piece positions are stored in tenths, scales in hundredths.
    static constexpr float COEFFICIENT_TEN = 0.1f;

    // Reads the file from the art archive; false when the archive has no such file.
    bool initWithFile(const std::string& name);
    // Always true.
    bool initWithBytes(DataBlock& block);
    // A deep copy for one sprite whose slots change on their own.
    engine::Ref<SpriteData> clone() const;

    const std::string& getFileName() const { return fileName_; }
    float getMaxWidth() const { return maxWidth_; }
    float getMaxHeight() const { return maxHeight_; }

    int getFragmentID(int slot) const;
    int getFragmentIDByIndex(int slot) const { return getFragmentID(slot); }
    FragmentFile* getFragmentFile(int slot) const;
    const Fragment* getFragment(int slot, int number) const;
    int getFragmentIndexByFragmentFileID(int id) const;
    // Puts the id into the slot; false, logged, outside the table. A copied fragment file (which has no file to
    // be read again from) is held while a slot names it, so releasing unused fragment files keeps it.
    bool setFragmentFile(int slot, int id);
    int getSlotCount() const { return static_cast<int>(slots_.size()); }

    static std::string getFragmentFullPathByID(int id);
    // The decimal number of the path's file name without its extension.
    static int getFragmentFileIDByPath(const std::string& path);

    int getAnimationCount() const { return static_cast<int>(animations_.size()); }
    int getFrameCount() const { return static_cast<int>(frames_.size()); }
    const SprAnimation* getAnimationByID(int id) const;
    const SprAnimation* getAnimationByIndex(int index) const;
    const Frame* getFrame(int index) const;
    // The box spanning the frames of the animation, starting from the zero rectangle; zero for an unknown id.
    engine::Rect getBoundingBoxByAnimationID(int id) const;
    int getIcon() const { return 0; }

private:
    void readFragmentPart(DataBlock& block);
    void readFramePart(DataBlock& block);
    void readAnimationPart(DataBlock& block);
    void caulateBoundingBox();
    engine::Rect pieceBox(const FrameFragment& piece) const;

    std::string fileName_;
    float maxWidth_ = 0, maxHeight_ = 0;
    std::vector<int32_t> slots_;
    std::vector<Frame> frames_;
    std::vector<SprAnimation> animations_;
    std::map<int, engine::Ref<FragmentFile>> copyHolds_;
};
