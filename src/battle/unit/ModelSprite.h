#pragma once

#include <string>

#include "core/Ref.h"
#include "data/monster/MonsterRecords.h"
#include "ui/sprite/Sprite.h"

// The body of a player character: the sprite of its job and gender, whose helmet, armour and two weapon parts are
// fragment files that are swapped when the equipment changes. A character body works on its own copy of the sprite
// data, so two bodies of one job can wear different things; an NPC body shares the file's data.
//
// A part can only be swapped for a picture cut exactly like the one the body shows, and only when the body shows
// that part at all: the new fragment file is made from the cut-out table of the old one.
class ModelSprite : public Sprite {
public:
    static constexpr int kNoPart = -1;

    static engine::Ref<ModelSprite> create() { return engine::make<ModelSprite>(); }
    // Null when the file cannot be loaded.
    static engine::Ref<ModelSprite> createWithFile(const std::string& file, bool privateData = false);

    // The sprite file of the character of that job and gender; empty without a record.
    static std::string getSpriteID(int job, int gender);
    // The parts the job's player model wears; -1 for each part without a row.
    static Icon getDefaultIconByJob(int job, int gender);

    // Nothing without a character record; otherwise loads the job's body with its default parts.
    void initDefaultSpr(int job, int gender);
    // The default body dressed in the icon; the fields take the icon's values even where a swap failed.
    void initWithJob(int job, const Icon& icon, int gender);
    void initWithJob(int job, int gender, int quality);

    // Swaps weapon, helmet, armour and second weapon part, in this order.
    void updateSprite(const Icon& icon);
    bool updateWeapon(int id) { return updateIconValue(weapon1_, id); }
    bool updateHelmet(int id) { return updateIconValue(helmet_, id); }
    bool updateArmor(int id) { return updateIconValue(armor_, id); }
    bool updateShield(int id) { return updateIconValue(weapon2_, id); }
    // True when the body now shows `wanted` where it showed `current`, which then becomes `wanted`.
    bool updateIconValue(int& current, int wanted);
    bool updateFragmentPart(int oldId, int newId);
    void updateFragmentFileID(int slot, int id);

    Icon getIcon() const { return {helmet_, armor_, weapon1_, weapon2_}; }
    // Records the parts the body wears without swapping any; for a body whose file shows them already.
    void setIcon(const Icon& icon) {
        helmet_ = icon.helmet;
        armor_ = icon.armor;
        weapon1_ = icon.weapon1;
        weapon2_ = icon.weapon2;
    }
    int getHelmet() const { return helmet_; }
    int getArmor() const { return armor_; }
    int getWeapon() const { return weapon1_; }
    int getShield() const { return weapon2_; }

private:
    int helmet_ = kNoPart;
    int armor_ = kNoPart;
    int weapon1_ = kNoPart;
    int weapon2_ = kNoPart;
};
