/*
 * Fills items from the static item tables and turns them into what the item screens need: icon
 * files, prices, compared attribute lines and a sort key. initWithItemData does the filling, and
 * createItem and findItemGroupByParentID go through it. An item's value can stay null, so the
 * methods that read it check it first. Attributes are picked by kind through attributeOf and read
 * through valueOf. canEquipItem judges one job, and getCanEquipPlayerList applies it to the
 * unlocked jobs.
 */
#include "player/item/Item.h"

#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"

namespace {
// getItemPriority packs its terms into decimal places with these weights. The places stay apart
// while set and quality numbers are 1 to 10, which keeps 10 minus the number a single digit, and
// while the item level is 1 to 1000, which keeps 1000 minus the level below 1000.
constexpr int kJobWeight = 1000000;
constexpr int kSlotWeight = 100000;
constexpr int kSetWeight = 10000;
constexpr int kQualityWeight = 1000;
constexpr int kTopRank = 10;
constexpr int kLevelTop = 1000;
constexpr const char* kBetter = "0x00ff00";
constexpr const char* kWorse = "0xff0000";
constexpr const char* kSame = "0xffffff";

// The attribute ids of the item screens; each names one member of an item value.
enum Attribute : int {
    kNoAttribute = 0,
    kAttack = 1,
    kDefense = 2,
    kHp = 3,
    kAttackCs = 26,
    kDefenseCs = 27,
    kAttackSkill = 30,
    kDefenseSkill = 31,
};

struct KindAttributes {
    int kind;
    Attribute first;
    Attribute second;
};

constexpr KindAttributes kKindAttributes[] = {
    {Item::kHelmet, kHp, kAttackSkill},
    {Item::kNecklace, kAttack, kAttackCs},
    {Item::kWeapon, kAttack, kAttackSkill},
    {Item::kArmor, kHp, kDefense},
    {Item::kRing, kDefenseCs, kDefenseSkill},
    {Item::kShoe, kDefense, kDefenseSkill},
    {1026, kAttack, kNoAttribute},
    {1027, kDefense, kNoAttribute},
    {1028, kHp, kNoAttribute},
    {1029, kAttackCs, kDefenseCs},
    {1030, kAttackSkill, kDefenseSkill},
};

// Here n counts from 1, and an n without attribute or an unlisted kind gives kNoAttribute. For a
// weapon n = 2 gives kAttackSkill, id 30, so getItemType(2) looks up PLAYER_BUFFER_30.
Attribute attributeOf(int kind, int n) {
    for (const KindAttributes& entry : kKindAttributes)
        if (entry.kind == kind) return n == 1 ? entry.first : n == 2 ? entry.second : kNoAttribute;
    return kNoAttribute;
}

// kNoAttribute reads as 0, so callers can pass on attributeOf's answer untested. An attribute
// added to the enum needs its own case here, or it reads as 0 too.
int valueOf(const ItemValue& value, Attribute attribute) {
    switch (attribute) {
        case kAttack:
            return value.attack;
        case kDefense:
            return value.defense;
        case kHp:
            return value.hp;
        case kAttackCs:
            return value.attackCs;
        case kDefenseCs:
            return value.defenseCs;
        case kAttackSkill:
            return value.attackSkill;
        case kDefenseSkill:
            return value.defenseSkill;
        case kNoAttribute:
            break;
    }
    return 0;
}

// The attribute lines of the equipment information, in their order.
struct InfoLine {
    const char* label;
    Attribute attribute;
};
constexpr InfoLine kInfoLines[] = {{"ITEM_INOF_2", kAttack},
                                   {"ITEM_INOF_3", kAttackSkill},
                                   {"ITEM_INOF_4", kDefense},
                                   {"ITEM_INOF_5", kDefenseSkill},
                                   {"ITEM_INOF_6", kHp}};

std::string text(const std::string& key) { return Language::instance()->text(key, ""); }

std::string number(long long value) { return std::to_string(value); }

std::string keyed(const char* prefix, int n) { return text(prefix + std::to_string(n)); }

// Mine coloured against the other's, with the other's in brackets; mine alone without another item.
std::string compared(const std::string& mine, int mineValue, const Item* other, const std::string& theirs,
                     int theirValue) {
    if (other == nullptr) return mine;
    // The colour follows the numbers while the strings are what is shown, so a set name can be
    // judged by its set number. With 12 against 9 the 12 turns green and (9) follows outside the
    // coloured piece.
    return GameCommon::createColorString(mine, Item::getColor(mineValue, theirValue)) + "(" + theirs + ")";
}

// The rank differs from the order of the kind numbers: weapon is kind 3 but rank 0, helmet kind 1
// but rank 2. Kinds that are not equipment share rank 0 with weapons.
int slotRank(int kind) {
    switch (kind) {
        case Item::kWeapon:
            return 0;
        case Item::kArmor:
            return 1;
        case Item::kHelmet:
            return 2;
        case Item::kNecklace:
            return 3;
        case Item::kRing:
            return 4;
        case Item::kShoe:
            return 5;
        default:
            return 0;
    }
}
}  // namespace

engine::Ref<Item> Item::initWithItemData(const ItemData* data, int level) {
    if (!data) return {};
    auto item = engine::make<Item>();
    item->itemId = data->itemId;
    item->parentId = data->parentId;
    item->name = data->itemName;
    item->description = data->desc;
    item->jobRestriction = data->weaponType;
    item->kind = data->itemType;
    item->requiredLevel = data->level;
    item->iconId = data->iconId;
    item->extraFlag = data->extraFlag;
    item->sellPrice = data->sellPrice;
    item->setNumber = data->quality;
    item->extraValue = data->extraValue;
    // setNumber and frameQuality both start as the row's quality. For equipment with a quality
    // entry frameQuality is replaced below, while setNumber keeps the row's number.
    item->frameQuality = data->quality;
    const ItemDataMgr& items = ItemDataMgr::instance();
    if (item->isEquipItem()) {
        if (const EquipQualityData* quality = items.getEquipQualityData(data->itemId)) {
            item->frameQuality = quality->quality;
        }
    }
    // Kinds 10 to 17 and 20 carry no value. For other kinds a value that cannot be built is
    // logged, and the item is still returned with value null.
    if (item->hasItemValue()) {
        item->value = ItemValue::initWithItemValueExpr(items.getItemValueExpr(data->itemId, level), level);
        if (item->value) {
            engine::logDebug("create item level = %d, itemID=%d", level, data->itemId);
        } else {
            engine::log("init mItemValue error itemID = %d, level = %d", data->itemId, level);
        }
    }
    return item;
}

engine::Ref<Item> Item::createItem(int itemId, int level) {
    return initWithItemData(ItemDataMgr::instance().getItemData(itemId), level);
}

std::vector<engine::Ref<Item>> Item::findItemGroupByParentID(int parentId) {
    std::vector<engine::Ref<Item>> group;
    for (const auto& [id, row] : ItemDataMgr::instance().allItems())
        if (row.parentId == parentId) group.push_back(initWithItemData(&row, 1));
    return group;
}

std::string Item::getBagIconFile() const { return TextFormat::format("i_%d@2x.png", {static_cast<long long>(iconId)}); }

// Adds up penalties and negates the sum, so a better item is nearer to zero. Armor (rank 1) for
// job index 0 with set 3, quality 2 and level 40 gives 100000 + 70000 + 8000 + 960, so the key is
// -178960.
int Item::getItemPriority() const {
    const EquipQualityData* quality = ItemDataMgr::instance().getEquipQualityData(itemId);
    const int jobIndex = UserData::instance()->getJobIndex(quality ? quality->job : -1);
    // A higher level costs less: level 40 adds 960, level 60 adds 940. Without a value the term is
    // 0.
    const int levelTerm = value ? kLevelTop - value->level : 0;
    const int result = -(kJobWeight * jobIndex + kSlotWeight * slotRank(kind) + kSetWeight * (kTopRank - setNumber) +
                         kQualityWeight * (kTopRank - frameQuality) + levelTerm);
    engine::logDebug("result = %d", result);
    return result;
}

// Clears the currency, price and attack inside value; the other attributes and the level stay as
// they were computed.
void Item::initDefaultItemValue() {
    if (!value) return;
    value->currencyType = 0;
    value->price = 0;
    value->attack = 0;
}

// Writes the price inside value, which getBuyPriceDesc shows; the item's own price field, meant
// for shop offers, is left alone.
void Item::setPrice(int price) {
    if (value) value->price = price;
}

std::string Item::getBuyPriceDesc() const {
    return TextFormat::format(text("ITEM_01"), {static_cast<long long>(value ? value->price : 0)});
}

std::string Item::getSellPriceDesc() const {
    return TextFormat::format("%s:%d", {text("CURRENCY_TYPE_1"), static_cast<long long>(sellPrice)});
}

std::string Item::getBagIconBgFile(bool thirdStyle) const {
    if (isEquipItem()) engine::logDebug("getBagIconBgFile mID = %d, mQuality = %d", itemId, frameQuality);
    return ItemDataMgr::qualityFrameFile(isEquipItem(), frameQuality, thirdStyle);
}

std::string Item::getColor(int mine, int other) {
    if (other < mine) return kBetter;
    if (mine < other) return kWorse;
    return kSame;
}

std::string Item::getItemType(int n) const {
    const Attribute attribute = attributeOf(kind, n);
    return attribute == kNoAttribute ? std::string() : keyed("PLAYER_BUFFER_", attribute);
}

int Item::getItemTypeValue(int n) const { return value ? valueOf(*value, attributeOf(kind, n)) : 0; }

// jobRestriction counts from 1, with 0 or less for no restriction, while characters are looked up
// from 0: restriction 2 asks for character 1, in the player's gender.
std::string Item::getExclusiveEquipStr() const {
    if (!(isWeapon() || isHelmet() || isArmor()) || jobRestriction <= 0) return {};
    const CharacterInfo* info =
        CharacterInfoDataMgr::instance().getCharacterInfo(jobRestriction - 1, UserData::instance()->getGender());
    if (info == nullptr) return {};
    return TextFormat::format(text("ITEM_05"), {info->mJobName});
}

std::string Item::getEquipItemInfo(const Item* other) const {
    if (!value) return "找不到物品value";
    // An item without a value has nothing to compare, so it counts as no item and the lines show
    // this item's numbers alone.
    const Item* worn = other != nullptr && other->value ? other : nullptr;
    std::string info;
    for (const InfoLine& line : kInfoLines) {
        const int mine = valueOf(*value, line.attribute);
        if (mine < 1) continue;
        const int theirs = worn != nullptr ? valueOf(*worn->value, line.attribute) : 0;
        info += text(line.label) + compared(number(mine), mine, worn, number(theirs), theirs) + "\n";
    }
    return info;
}

std::string Item::getAccessoriesInfo() const {
    std::string info;
    for (int n = 1; n <= 2; ++n) {
        const int amount = getItemTypeValue(n);
        if (amount >= 1) info += TextFormat::format("%s:%d\n", {getItemType(n), static_cast<long long>(amount)});
    }
    return info;
}

std::string Item::getDesc(const Item* other) const {
    std::string desc;
    if (requiredLevel >= 2) desc += TextFormat::format(text("ITEM_06"), {static_cast<long long>(requiredLevel)});
    if (isEquipItem()) {
        const auto setText = [](const Item& item) {
            return TextFormat::format(keyed("ITEM_SET_0", item.setNumber), {static_cast<long long>(item.setNumber)});
        };
        const auto refineText = [](const Item& item) {
            return TextFormat::format(keyed("REFINING_EQUIP_VIEW_", item.frameQuality),
                                      {static_cast<long long>(item.frameQuality)});
        };
        // The arguments are built before compared can return early, so the other item's text and
        // number need null checks of their own.
        desc += text("ITEM_07") +
                compared(setText(*this), setNumber, other, other ? setText(*other) : "", other ? other->setNumber : 0) +
                "\n";
        desc += text("ITEM_08") +
                compared(refineText(*this), frameQuality, other, other ? refineText(*other) : "",
                         other ? other->frameQuality : 0) +
                "\n";
    } else {
        desc += TextFormat::format(text("ITEM_09"), {static_cast<long long>(count)});
    }
    // Set and refinement are compared even with an item that has no value. The level is stored in
    // value, so this line compares only when both items have one.
    if ((isEquipItem() || isAccessories()) && value) {
        const Item* leveled = other != nullptr && other->value ? other : nullptr;
        const int theirs = leveled != nullptr ? leveled->value->level : 0;
        desc += text("ITEM_04") + compared(number(value->level), value->level, leveled, number(theirs), theirs) + "\n";
    }
    if (isEquipItem()) desc += getEquipItemInfo(other);
    if (isAccessories()) desc += getAccessoriesInfo();
    return desc;
}

int Item::getBaseItemID() const {
    if (!isEquipItem()) return itemId;
    const EquipQualityData* quality = ItemDataMgr::instance().getEquipQualityData(itemId);
    if (quality == nullptr) {
        engine::log("getEquipQualityData: error itemID = %d", itemId);
        return itemId;
    }
    return quality->baseItemId;
}

// The first refusal is the answer, so a wrong job is reported even when the level is too high as
// well. The character is looked up first because its level is read in the last check.
int Item::canEquipItem(int job) const {
    const PlayerInfo* character = PlayerInfoMgr::instance()->getPlayerInfo(job);
    if (character == nullptr) return kNoCharacter;
    const EquipQualityData* quality = ItemDataMgr::instance().getEquipQualityData(itemId);
    if (quality == nullptr) return kNoQualityEntry;
    if (quality->job != -1 && quality->job != job) return kOtherJob;
    if (value && value->level > character->level) return kLevelTooHigh;
    return kCanEquip;
}

std::vector<int> Item::getCanEquipPlayerList() const {
    std::vector<int> jobs;
    if (!isEquipItem()) return jobs;
    const PlayerInfoMgr& roster = *PlayerInfoMgr::instance();
    for (int job : roster.getUnlockedJobs()) {
        if (jobs.size() >= kMaxEquipPlayers) break;
        // An id of 1 or more means this character's slot is taken, so the list holds those with an
        // empty slot.
        if (roster.getPlayerInfo(job)->getEquipItemIdByType(kind) >= 1) continue;
        engine::logDebug("===== itemId=%d job=%d", itemId, job);
        // The refusal codes are negative and would count as true, so the answer has to be compared
        // with kCanEquip.
        if (canEquipItem(job) == kCanEquip) jobs.push_back(job);
    }
    return jobs;
}
