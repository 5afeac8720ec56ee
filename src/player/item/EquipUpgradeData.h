#pragma once

#include <vector>

#include "core/Object.h"
#include "core/Ref.h"
#include "player/item/Item.h"
#include "protocol/BagProto.pb.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbEquQualityUpgrade;
class PbEquQualityUpgradeList;
}  // namespace com::zelno::veltrane::kr5::protocol

// One quality-upgrade option of a piece of equipment: what it becomes, the chance, and the material items, of
// which there must be at least the required number (unknown material ids do not count).
class EquQualityUpgrade : public engine::Object {
public:
    void initWith(const com::zelno::veltrane::kr5::protocol::PbEquQualityUpgrade* message);

    int itemId = 0;
    int becomeItemId = 0;
    int becomeItemLevel = 0;
    int rate = 0;
    std::vector<engine::Ref<Item>> materials;
    int requiredSize = 0;
    bool enoughMaterials = false;
    int nowItem = 0;
};

// A gem that can be added to raise an upgrade's chance by its percent.
class UseItemData : public engine::Object {
public:
    int itemId = 0;
    int count = 0;
    int iconId = 0;
    int percent = 0;
};

// The quality-upgrade options of one character's equipment and the gems that may be added.
class EquQualityUpgradeList : public engine::Object {
public:
    void initWith(const com::zelno::veltrane::kr5::protocol::PbEquQualityUpgradeList* message);
    // The first option for that item; null when none.
    EquQualityUpgrade* getEquQualityData(int itemId) const;

    int characterId = 0;
    std::vector<engine::Ref<EquQualityUpgrade>> options;
    std::vector<engine::Ref<UseItemData>> gems;
};

// The level-upgrade information of one item: its cost and the materials it takes, enough when every material is
// held at least as often as it is needed.
class UpgradeEquipData : public engine::Object {
public:
    using PbItemStatus = com::zelno::veltrane::kr5::protocol::PbItemStatus;

    void initWith(const com::zelno::veltrane::kr5::protocol::UpdateItemInfo* message);

    int itemId = 0;
    int currencyType = 0;
    int cost = 0;
    int total = 0;
    int upgradeType = 0;
    std::vector<PbItemStatus> materials;
    bool enoughMaterials = false;
    bool recasting = false;
    int recastingGemNum = 0;
    int mNextEquLevel = 0;
    // The character the information was asked for, and whether the server gave none (no upgrade line, or a reply
    // that did not read).
    int job = -1;
    bool noUpgradeInfo = false;
};
