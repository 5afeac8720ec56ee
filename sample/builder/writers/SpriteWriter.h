#pragma once

#include <cstdint>
#include <vector>

namespace builder {

// The sprite-animation formats written from plain values. Every number is in the file's own units (tenths of a
// unit for piece positions, hundredths for scales, whole degrees, tenths of opacity), so fixtures can name the
// exact bytes they mean. Integers are big-endian; counts are bytes.

struct SprPiece {
    int slot = 0;
    int number = 0;
    int x = 0, y = 0;                // tenths, y down
    int scaleX = 100, scaleY = 100;  // hundredths
    int rotation = 0;                // degrees, clockwise
    int opacity = 10;                // tenths
    int mirror = 0;
};

struct SprBox {
    int kind = 0;
    int left = 0, top = 0, width = 0, height = 0;
};

struct SprPoint {
    int type = 0;
    int value = 0;
    int x = 0, y = 0, angle = 0;
};

struct SprFrame {
    std::vector<SprPiece> pieces;
    std::vector<SprBox> boxes;
    std::vector<SprPoint> points;
};

struct SprStep {
    int frame = 0;
    int duration = 1;  // sixteenths of a second
};

struct SprAnimationDesc {
    int id = 0;
    int reserved = 0;
    std::vector<SprStep> steps;
};

struct SprSlot {
    int slot = 0;
    int fragmentFileId = 0;
};

// A sprite file: the slot table has one entry per slot given (its count is the number of entries).
struct SpriteFileDesc {
    std::vector<SprSlot> slots;
    std::vector<SprFrame> frames;
    std::vector<SprAnimationDesc> animations;
};

struct FrPiece {
    int number = 0;
    int x = 0, y = 0, width = 0, height = 0;
};

// A fragment file: the cut of the picture "<id>.png" into numbered pieces.
struct FragmentFileDesc {
    std::vector<FrPiece> pieces;
    bool additive = false;
};

std::vector<uint8_t> writeSpriteFile(const SpriteFileDesc& sprite);
std::vector<uint8_t> writeFragmentFile(const FragmentFileDesc& fragments);

}  // namespace builder
