/*
 * Builds sprite descriptions in memory, both battle figures put together from part pictures and
 * one-picture effects. A figure's animation is a list of poses with durations; each pose becomes a
 * frame by placing the parts present around the body's centre, and the frame joins one file-wide
 * list that animation steps address by index. Slot numbers are worked out from the same look for
 * the frames and for the file's slot table, so a change to the parts or their order has to reach
 * both.
 */
#include "UnitSprite.h"

#include <algorithm>
#include <cmath>

namespace builder {

namespace {

// Size of a part's picture, in pixels.
constexpr int kPartSize = 64;

// Where the body is and how it leans in one frame, and how the weapon is held. Offsets in pixels, y down; angles in
// degrees, clockwise.
struct Pose {
    float dx = 0, dy = 0;
    float rotation = 0;
    int scaleX = 100, scaleY = 100;
    int opacity = 10;
    float weaponRotation = 20;
    // Extra pixels added both to the weapon's sideways offset and to the attack point, so a longer
    // thrust also hits further out.
    float weaponReach = 0;
    bool hitBox = true;
    bool attackPoint = false;
    int pointAngle = 0;
};

// A part placed at an offset from the body's centre (pixels at scale 100), turned with the body.
struct PartPlace {
    float x, y;
    // Percent of the part's own picture, before the pose's stretch is applied.
    int scale;
};

// Piece positions are whole tenths of a pixel: 3.14 becomes 31.
int tenths(float pixels) { return static_cast<int>(std::lround(pixels * 10)); }

// The offset is stretched by the pose first and turned second, so a part stays attached to a
// squashed or leaning body. The origin is the ground point under the figure; with a 96 pixel body
// at rest the centre is at (0, -48), stored as y -480.
SprPiece placePart(const UnitLook& look, const Pose& pose, int slot, PartPlace place, float ownRotation) {
    const float size = static_cast<float>(look.bodySize);
    const float cx = pose.dx, cy = pose.dy - size / 2;
    const float radians = pose.rotation * 3.14159265f / 180;
    const float sx = place.x * pose.scaleX / 100, sy = place.y * pose.scaleY / 100;
    // With y pointing down, this form of the rotation turns clockwise for positive angles,
    // matching the piece's own rotation below.
    const float x = cx + sx * std::cos(radians) - sy * std::sin(radians);
    const float y = cy + sx * std::sin(radians) + sy * std::cos(radians);
    SprPiece piece;
    piece.slot = slot;
    piece.number = 1;
    piece.x = tenths(x);
    piece.y = tenths(y);
    piece.scaleX = place.scale * pose.scaleX / 100;
    piece.scaleY = place.scale * pose.scaleY / 100;
    piece.rotation = static_cast<int>(std::lround(pose.rotation + ownRotation));
    piece.opacity = pose.opacity;
    return piece;
}

// Slot indexes run from 0 over the parts the figure has, in drawing order.
struct Slots {
    // -1 marks a part the figure lacks. With only armour and a weapon, the body gets 0, the armour
    // 1 and the weapon 2.
    int shield = -1, body = -1, armor = -1, helmet = -1, weapon = -1;
    explicit Slots(const UnitLook& look) {
        int next = 0;
        if (look.shield) shield = next++;
        body = next++;
        if (look.armor) armor = next++;
        if (look.helmet) helmet = next++;
        if (look.weapon) weapon = next++;
    }
};

SprFrame makeFrame(const UnitLook& look, const Pose& pose) {
    const Slots slots(look);
    const float size = static_cast<float>(look.bodySize);
    // Part scales are tuned for a 96 pixel body and follow its size: a 48 pixel body gives 50, so
    // its weapon is drawn at 50 * 70 / 100 = 35 percent.
    const int partScale = look.bodySize * 100 / 96;
    SprFrame frame;
    // Pieces are pushed back to front in the order Slots counts them; the shield comes before the
    // body so that it lies behind it.
    if (look.shield)
        frame.pieces.push_back(
            placePart(look, pose, slots.shield, {-size * 0.32f, size * 0.08f, partScale * 55 / 100}, 0));
    frame.pieces.push_back(placePart(look, pose, slots.body, {0, 0, 100}, 0));
    if (look.armor)
        frame.pieces.push_back(
            placePart(look, pose, slots.armor, {size * 0.1f, size * 0.36f, partScale * 35 / 100}, 0));
    if (look.helmet)
        frame.pieces.push_back(placePart(look, pose, slots.helmet, {0, -size * 0.42f, partScale * 55 / 100}, 0));
    if (look.weapon)
        frame.pieces.push_back(placePart(look, pose, slots.weapon,
                                         {size * 0.38f + pose.weaponReach, size * 0.05f, partScale * 70 / 100},
                                         pose.weaponRotation));
    // The box ignores the pose's shift, lean and stretch, so it stays the same in all frames that
    // have one. For a 96 pixel body it runs from -28 to 28 across and from -96 up to the ground at
    // 0.
    const int half = look.bodySize * 28 / 96;
    if (pose.hitBox) frame.boxes.push_back({0, -half, -look.bodySize, half * 2, look.bodySize});
    if (pose.attackPoint)
        frame.points.push_back(
            {0, 0, static_cast<int>(size * 0.6f + pose.weaponReach), -look.bodySize / 2, pose.pointAngle});
    return frame;
}

// Appends the frames of one animation and the animation itself.
void addAnimation(SpriteFileDesc& file, const UnitLook& look, int id, const std::vector<std::pair<Pose, int>>& steps) {
    SprAnimationDesc animation;
    animation.id = id;
    for (const auto& [pose, duration] : steps) {
        // The index has to be taken before the frame is pushed. Repeated poses get frames of their
        // own: standing uses frames 0 and 1, moving 2 to 5.
        animation.steps.push_back({static_cast<int>(file.frames.size()), duration});
        file.frames.push_back(makeFrame(look, pose));
    }
    file.animations.push_back(animation);
}

// The one helper that sets an attack point. The body shifts towards its lean by 0.8 pixels per
// degree, so a lean of 10 moves it 8 pixels.
Pose strike(float weaponRotation, float reach, float lean, int angle) {
    Pose pose;
    pose.rotation = lean;
    pose.dx = lean * 0.8f;
    pose.weaponRotation = weaponRotation;
    pose.weaponReach = reach;
    pose.attackPoint = true;
    pose.pointAngle = angle;
    return pose;
}

Pose lean(float dx, float dy, float rotation, float weaponRotation) {
    Pose pose;
    pose.dx = dx;
    pose.dy = dy;
    pose.rotation = rotation;
    pose.weaponRotation = weaponRotation;
    return pose;
}

// Half of the height lost is added to the width: a scaleY of 82 gives a scaleX of 109, and 100
// gives the plain upright pose.
Pose squash(int scaleY, float weaponRotation) {
    Pose pose;
    pose.scaleX = 100 + (100 - scaleY) / 2;
    pose.scaleY = scaleY;
    pose.weaponRotation = weaponRotation;
    return pose;
}

// Dropping the hit box here is what keeps dying frames free of a body box.
Pose fallen(float rotation, float dy, int opacity) {
    Pose pose = lean(0, dy, rotation, 90);
    pose.opacity = opacity;
    pose.hitBox = false;
    return pose;
}

}  // namespace

SpriteFileDesc makeUnitSprite(const UnitLook& look) {
    SpriteFileDesc file;
    const Slots slots(look);
    // The same conditions and order as in Slots, so each entry's position in the table equals its
    // slot number.
    if (look.shield) file.slots.push_back({slots.shield, *look.shield});
    file.slots.push_back({slots.body, look.body});
    if (look.armor) file.slots.push_back({slots.armor, *look.armor});
    if (look.helmet) file.slots.push_back({slots.helmet, *look.helmet});
    if (look.weapon) file.slots.push_back({slots.weapon, *look.weapon});

    addAnimation(file, look, kAnimStand, {{lean(0, 0, 0, 20), 5}, {squash(97, 24), 5}});
    addAnimation(file, look, kAnimMove,
                 {{lean(0, -5, 8, 10), 2}, {lean(2, 0, 2, 30), 2}, {lean(0, -5, 8, 10), 2}, {lean(-2, 0, -2, 30), 2}});
    addAnimation(file, look, kAnimAttack,
                 {{lean(-4, 0, -8, -70), 2}, {strike(85, 10, 10, 0), 3}, {lean(2, 0, 4, 40), 2}});
    addAnimation(file, look, kAnimLunge,
                 {{lean(-6, 0, -10, -60), 2}, {strike(70, 18, 16, 10), 3}, {lean(2, 0, 4, 40), 2}});
    addAnimation(file, look, kAnimDie,
                 {{fallen(-20, 0, 10), 2}, {fallen(-55, 10, 9), 2}, {fallen(-90, 30, 8), 3}, {fallen(-90, 34, 6), 6}});
    // Both branches fill the same animation id; only the boss's version contains a strike, and so
    // an attack point.
    if (look.boss)
        addAnimation(file, look, kAnimHurt,
                     {{lean(-8, -4, -12, -90), 2}, {strike(95, 14, 12, 5), 3}, {lean(2, 0, 4, 40), 2}});
    else
        addAnimation(file, look, kAnimHurt, {{lean(-8, 0, -16, 60), 2}, {lean(-4, 0, -8, 40), 2}});
    addAnimation(file, look, kAnimPower,
                 {{lean(-6, 2, -14, -110), 3}, {strike(110, 20, 14, 0), 3}, {lean(4, 0, 6, 60), 2}});
    addAnimation(file, look, kAnimAttackUp,
                 {{lean(-2, 0, -4, 30), 2}, {strike(-45, 8, -6, -45), 3}, {lean(0, 0, 0, 0), 2}});
    addAnimation(file, look, kAnimRide, {{squash(82, 60), 4}, {lean(0, -4, 0, 50), 4}});
    addAnimation(
        file, look, kAnimSkill,
        {{lean(0, -8, -4, -90), 3}, {lean(0, -16, 0, -120), 3}, {strike(90, 24, 12, 0), 3}, {lean(0, 0, 4, 40), 2}});
    addAnimation(file, look, kAnimSquat, {{squash(78, 40), 1}, {squash(88, 30), 1}, {squash(100, 20), 1}});
    addAnimation(file, look, kAnimWin,
                 {{lean(0, -18, 0, -100), 3}, {lean(0, -28, 0, -130), 3}, {lean(0, 0, 0, -60), 3}});
    return file;
}

SpriteFileDesc makeEffectSprite(int fragment, int frames, int boxWidth, int boxHeight, int animations) {
    SpriteFileDesc file;
    file.slots.push_back({0, fragment});
    SprAnimationDesc animation;
    animation.id = 0;
    // At least two frames, because the ramps below divide by count - 1.
    const int count = frames < 2 ? 2 : frames;
    for (int i = 0; i < count; ++i) {
        SprFrame frame;
        SprPiece piece;
        piece.number = 1;
        piece.y = -kPartSize * 10 / 2;
        // Both ramps reach their ends exactly. With five frames the scale runs 60, 85, 110, 135,
        // 160 and the opacity 10, 8, 6, 4, 2.
        piece.scaleX = piece.scaleY = 60 + 100 * i / (count - 1);
        piece.opacity = 10 - 8 * i / (count - 1);
        frame.pieces.push_back(piece);
        if (boxWidth > 0 && boxHeight > 0)
            frame.boxes.push_back({0, -boxWidth / 2, -boxHeight / 2, boxWidth, boxHeight});
        animation.steps.push_back({i, 1});
        file.frames.push_back(frame);
    }
    // Further animations play the same frames under the next ids.
    for (int id = 0; id < std::max(animations, 1); ++id) {
        animation.id = id;
        file.animations.push_back(animation);
    }
    return file;
}

}  // namespace builder
