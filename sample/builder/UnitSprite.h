#pragma once

#include <optional>

#include "writers/SpriteWriter.h"

namespace builder {

// The fragment files a battle figure is put together from: its body and, for a hero, the parts its equipment swaps.
// Each fragment file holds one piece, number 1, cut from a square picture; a part's id is the fragment file id the
// item tables name, so that changing equipment finds it in the figure's slot table.
struct UnitLook {
    int body = 0;
    int bodySize = 96;  // pixels of the body picture
    // A boss never flinches: its animation 5 is one more attack, with an attack point like the others.
    bool boss = false;
    std::optional<int> armor, helmet, weapon, shield;
};

// Animation ids a battle figure answers to.
enum UnitAnimation {
    kAnimStand = 0,
    kAnimMove = 1,
    kAnimAttack = 2,
    kAnimDie = 3,
    // Bosses' further attacks; a boss's animation 5 is an attack too, since bosses never flinch.
    kAnimLunge = 4,
    kAnimHurt = 5,
    kAnimPower = 6,
    kAnimAttackUp = 7,
    // The monk sits on her eagle.
    kAnimRide = 8,
    kAnimSkill = 10,
    kAnimSquat = 11,
    kAnimWin = 12,
};

// A whole battle figure: it stands, walks, strikes (four kinds of attack and a skill, each with an attack point on
// its striking frame), sits a mount, flinches, falls and dies, squats after a jump and cheers. Every living frame
// carries the body box, so animation 0 gives the unit its size; the dying frames carry none. Its slots are numbered
// from 0 over the parts it has, drawn back to front: shield, body, armour, helmet, weapon.
SpriteFileDesc makeUnitSprite(const UnitLook& look);

// A one-picture effect that swells and fades over a few frames (animation 0). With a box size every frame carries a
// collision box of that size centred on the picture, which makes it an attack animation that hits what it covers.
SpriteFileDesc makeEffectSprite(int fragment, int frames, int boxWidth = 0, int boxHeight = 0, int animations = 1);

}  // namespace builder
