/*
 * Turns plain sprite and fragment descriptions into their binary form by appending to one byte
 * buffer. The two public functions write the file-level tables and pass each frame and animation
 * to a helper, which writes its own count before its entries. Nothing is padded or aligned, so the
 * order of the calls is the file layout.
 */
#include "writers/SpriteWriter.h"

namespace builder {

namespace {

using Bytes = std::vector<uint8_t>;

// Keeps the low eight bits only, so values and list sizes must fit in a byte: 256 would be written
// as 0.
void u8(Bytes& out, int value) { out.push_back(static_cast<uint8_t>(value)); }

// High byte first, negatives in two's complement: 300 gives 1, 44 and -2 gives 255, 254.
void i16(Bytes& out, int value) {
    const auto bits = static_cast<uint16_t>(value);
    out.push_back(static_cast<uint8_t>(bits >> 8));
    out.push_back(static_cast<uint8_t>(bits));
}

// A piece takes 14 bytes: two single bytes, five 16-bit values and two single bytes.
void piece(Bytes& out, const SprPiece& p) {
    u8(out, p.slot);
    u8(out, p.number);
    for (int value : {p.x, p.y, p.scaleX, p.scaleY, p.rotation}) i16(out, value);
    u8(out, p.opacity);
    u8(out, p.mirror);
}

// The three counts are written even when a list is empty, so an empty frame is three zero bytes.
void frame(Bytes& out, const SprFrame& f) {
    u8(out, static_cast<int>(f.pieces.size()));
    for (const SprPiece& p : f.pieces) piece(out, p);
    u8(out, static_cast<int>(f.boxes.size()));
    for (const SprBox& b : f.boxes) {
        u8(out, b.kind);
        for (int value : {b.left, b.top, b.width, b.height}) i16(out, value);
    }
    u8(out, static_cast<int>(f.points.size()));
    for (const SprPoint& p : f.points) {
        u8(out, p.type);
        for (int value : {p.value, p.x, p.y, p.angle}) i16(out, value);
    }
}

// The step count comes before the id, not next to the steps it counts.
void animation(Bytes& out, const SprAnimationDesc& a) {
    u8(out, static_cast<int>(a.steps.size()));
    u8(out, a.id);
    u8(out, a.reserved);
    for (const SprStep& step : a.steps) {
        u8(out, step.frame);
        u8(out, step.duration);
    }
}

}  // namespace

std::vector<uint8_t> writeSpriteFile(const SpriteFileDesc& sprite) {
    Bytes out;
    u8(out, static_cast<int>(sprite.slots.size()));
    for (const SprSlot& slot : sprite.slots) {
        u8(out, slot.slot);
        i16(out, slot.fragmentFileId);
    }
    u8(out, static_cast<int>(sprite.frames.size()));
    for (const SprFrame& f : sprite.frames) frame(out, f);
    u8(out, static_cast<int>(sprite.animations.size()));
    for (const SprAnimationDesc& a : sprite.animations) animation(out, a);
    return out;
}

// Each piece takes 9 bytes; two pieces make a file of 20 with the count and the closing flag.
std::vector<uint8_t> writeFragmentFile(const FragmentFileDesc& fragments) {
    Bytes out;
    u8(out, static_cast<int>(fragments.pieces.size()));
    for (const FrPiece& p : fragments.pieces) {
        u8(out, p.number);
        for (int value : {p.x, p.y, p.width, p.height}) i16(out, value);
    }
    u8(out, fragments.additive ? 1 : 0);
    return out;
}

}  // namespace builder
