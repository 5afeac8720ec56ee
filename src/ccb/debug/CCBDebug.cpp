/*
 * Runs a debug panel that sends commands to the server, taking their arguments from two number
 * boxes. A button's tag goes through action to runCommand, which reads both boxes and handles four
 * tags itself; the rest are looked up in kCommands and pass through send, where guards may show a
 * prompt instead of sending. An empty box travels as the number kEmpty, so guards and special
 * cases compare with it. Sending the data reset also sets dataReset_, which back uses to choose
 * the scene to leave for.
 */
#include "ccb/debug/CCBDebug.h"

#include <array>
#include <optional>
#include <vector>

#include "app/scene/SceneMgr.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "data/item/ItemRecords.h"
#include "entry/TitleScene.h"
#include "loading/GotoVillageScene.h"
#include "net/Network.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "scene/LayerColor.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/EditBox.h"

namespace {

// What a command sends of the two numbers.
enum class Sends { Nothing, First, Both };

// When a command shows its prompt instead of sending.
enum class Guard {
    // The Empty guards compare with kEmpty alone, so another number passes them even below zero;
    // the Negative one stops at anything under 0 and lets 0 through.
    Never,
    FirstEmpty,
    FirstNegative,
    FirstEmptyOrZero,
    SecondEmpty,
    SecondNotStarType,
};

// One row of the command table. A row with a guard other than Never needs the matching prompt,
// because send shows it unchecked. A row with Guard::Never sends whatever the boxes gave, kEmpty
// included.
struct Command {
    int tag;
    const char* code;
    Sends sends;
    Guard guard;
    const char* prompt;
    Guard secondGuard = Guard::Never;
    const char* secondPrompt = nullptr;
};

// The highest type is itself allowed: 5 is sent, 6 brings the prompt.
constexpr int kLastStarType = 5;
constexpr long long kDefaultItemCount = 1;

// This numbering belongs to unlockEqu and differs from the one in wornItems: 2 is the necklace
// here but the ring there, and 3 is the weapon here but the armour there.
constexpr const char* kUnlockSlotPrompt = "请输入需要解锁的装备位置:1-头盔，2-项链，3-武器，4-盔甲，5-戒指，6-鞋子";

// The plain commands; the others (the item's count, the reset, the level, the mission request and the upgrade
// materials) are handled in runCommand.
const std::array kCommands{
    Command{CCBDebug::TAG_ADD_MONEY, "addMoney", Sends::First, Guard::FirstEmpty, "请输入要增加的金币数"},
    Command{CCBDebug::TAG_ADD_CHARACTER, "addCharacter", Sends::First, Guard::FirstNegative, "请输入要解锁的角色id"},
    Command{CCBDebug::TAG_ADD_ALL_CHARACTERS, "addallCharacter", Sends::Nothing, Guard::Never, nullptr},
    Command{CCBDebug::TAG_ADD_BASIC_ENERGY, "addBasicEnergy", Sends::First, Guard::FirstEmpty,
            "请输入要增加的基础体力值"},
    Command{CCBDebug::TAG_ADD_SYS_ENERGY, "addSysEnergy", Sends::First, Guard::FirstEmptyOrZero,
            "请输入要增加的附加体力值"},
    Command{CCBDebug::TAG_RESET_DATA, "resetData", Sends::Nothing, Guard::Never, nullptr},
    Command{CCBDebug::TAG_ADD_REVIVALS, "addRevivalNum", Sends::First, Guard::FirstEmptyOrZero, "请输入要增加的生命数"},
    Command{CCBDebug::TAG_UNLOCK_EQUIP, "unlockEqu", Sends::Both, Guard::FirstNegative, "请输入要解锁物品所属的角色ID",
            Guard::SecondEmpty, kUnlockSlotPrompt},
    Command{CCBDebug::TAG_ADD_GEMS, "addGemNum", Sends::First, Guard::FirstEmpty, "请输入要增加的钻石币数"},
    Command{CCBDebug::TAG_MISSION_DEBUG, "missionDebug", Sends::First, Guard::FirstEmpty, "请输入任务ID"},
    Command{CCBDebug::TAG_ADD_FRAGMENTS, "fragmentAdd", Sends::First, Guard::FirstEmpty, "请输入要增加的碎片数"},
    Command{CCBDebug::TAG_REMOVE_MISSION, "removeMission", Sends::First, Guard::FirstEmpty, "请输入要重置的任务ID"},
    Command{CCBDebug::TAG_UNION_BAG_ITEM, "putItemToUnionBag", Sends::Both, Guard::FirstNegative, "请输入物品ID"},
    Command{CCBDebug::TAG_ADD_UNDEAD_STAR, "addUndeadStar", Sends::Both, Guard::FirstEmpty,
            "请输入要增加的亡灵星的数量", Guard::SecondNotStarType, "输入亡灵星类型错误（亡灵星类型：0~5）"},
    Command{CCBDebug::TAG_UNDEAD_FLOOR, "addPlayerUndeadFloor", Sends::Nothing, Guard::Never, nullptr},
    Command{CCBDebug::TAG_CLASSIC_TIMES, "restBattleClassicTimes", Sends::Nothing, Guard::Never, nullptr},
    Command{CCBDebug::TAG_CLEAN_UNDEAD_POINTS, "cleanUndeadPoints", Sends::First, Guard::FirstNegative,
            "请输入要清除的角色id"},
    Command{CCBDebug::TAG_MONSTER_CARD, "getMonsterCard", Sends::First, Guard::FirstNegative, "请输入要魔兽卡id"},
    Command{CCBDebug::TAG_RUNNINGS_CLEAR, "runningMissionClear", Sends::Nothing, Guard::Never, nullptr},
    Command{CCBDebug::TAG_RUNNINGS_TIMES, "addRunningsTime", Sends::First, Guard::FirstEmpty, "请输入要增加的次数"},
    Command{CCBDebug::TAG_SYSTEM_BOX, "addSystemBox", Sends::Both, Guard::FirstEmptyOrZero, "请输入要奖励的物品ID"},
    Command{CCBDebug::TAG_CHANGE_LEADER, "changeLeader", Sends::First, Guard::FirstEmpty, "请输入要切换到的角色id"},
    Command{CCBDebug::TAG_TEAM_SKILL, "settingTeamSkill", Sends::Both, Guard::Never, nullptr},
    Command{CCBDebug::TAG_SUPPORT_SKILL, "settingSupportSkill", Sends::Both, Guard::Never, nullptr},
    Command{CCBDebug::TAG_SKILL_BOOK, "addSkillBook", Sends::First, Guard::FirstEmpty, "请输入item id"},
    Command{CCBDebug::TAG_CHARACTER_FRAGMENT, "addCharacterFram", Sends::Both, Guard::FirstEmpty, "请输入角色id",
            Guard::SecondEmpty, "请输入碎片位置"},
    Command{CCBDebug::TAG_FINISH_MISSION, "finishMission", Sends::First, Guard::FirstEmpty, "请输入任务ID"},
    Command{CCBDebug::TAG_TEAM_EXP, "addTeamExp", Sends::First, Guard::Never, nullptr},
};

// True means that the command must not be sent and its prompt is due.
bool holds(Guard guard, long long first, long long second) {
    switch (guard) {
        case Guard::Never:
            return false;
        case Guard::FirstEmpty:
            return first == CCBDebug::kEmpty;
        case Guard::FirstNegative:
            return first < 0;
        case Guard::FirstEmptyOrZero:
            return first == 0 || first == CCBDebug::kEmpty;
        case Guard::SecondEmpty:
            return second == CCBDebug::kEmpty;
        case Guard::SecondNotStarType:
            return second < 0 || second > kLastStarType;
    }
    return false;
}

// The first row with the tag wins, so tags in the table must be unique for each row to be reached.
// A tag without a row gives null, which runCommand ignores.
const Command* commandOf(int tag) {
    for (const Command& command : kCommands) {
        if (command.tag == tag) return &command;
    }
    return nullptr;
}

void prompt(const char* text) { ViewHelper::showToastText(text); }

// The prompts of the buttons that would otherwise answer nothing: a mission to take needs its id, the upgrade
// materials a hero of the band and a worn piece that can be upgraded.
constexpr const char* kMissionIdKey = "DEBUG_VIEW_MISSION_ID";
constexpr const char* kNoHeroKey = "DEBUG_VIEW_NO_HERO";
constexpr const char* kNoMaterialsKey = "DEBUG_VIEW_NO_MATERIALS";

std::string textOf(const char* key) { return Language::instance()->text(key, key); }

// The first guard is tested before the second, so one prompt shows at a time. For unlockEqu, -5 in
// the first box asks for the character; 3 with an empty second box asks for the slot; 3 and 2 are
// sent as they are.
void send(const Command& command, long long first, long long second) {
    if (holds(command.guard, first, second)) return prompt(command.prompt);
    if (holds(command.secondGuard, first, second)) return prompt(command.secondPrompt);
    Network* network = Network::instance();
    switch (command.sends) {
        case Sends::Nothing:
            network->debug(command.code);
            break;
        case Sends::First:
            network->debug(command.code, first);
            break;
        case Sends::Both:
            // A row without a guard on the second number, such as putItemToUnionBag, sends kEmpty
            // here when that box is empty.
            network->debug(command.code, first, second);
            break;
    }
}

// The worn items in this panel's slot order.
std::vector<int> wornItems(const PlayerInfo& info, int slot) {
    const std::array<int, 6> all{info.helmet.id, info.ring.id, info.armor.id,
                                 info.weapon.id, info.shoe.id, info.necklace.id};
    // Slots count from 1, so 3 gives all[2], the armour. A number outside 1 to 6, such as 0 or 7,
    // selects all six pieces.
    if (slot >= 1 && slot <= static_cast<int>(all.size())) return {all[static_cast<std::size_t>(slot - 1)]};
    return {all.begin(), all.end()};
}

}  // namespace

void CCBDebug::bind(engine::ScreenBindings& b) {
    // The layers are optional: without one its edit box is not made, and its number reads as that
    // of an empty text.
    b.optional("inputBg1", inputBg1);
    b.optional("inputBg2", inputBg2);
    b.handler("action", &CCBDebug::action);
    b.handler("back", &CCBDebug::back);
}

void CCBDebug::onLoadCompleted() {
    // Lays an edit box over the whole layer. The raw pointer returned is good only as long as the
    // layer keeps its child, and it is null when the layer or the box is missing.
    const auto boxIn = [](engine::LayerColor* layer, const char* name) -> engine::EditBox* {
        if (!layer) return nullptr;
        engine::Ref<engine::EditBox> box = ViewHelper::createEditBox("", kBoxTextSize, layer->getContentSize());
        if (!box) return nullptr;
        box->setName(name);
        box->setFontColor(kBoxTextColor);
        layer->addChild(box.get());
        return box.get();
    };
    firstBox_ = boxIn(inputBg1, kFirstBoxName);
    secondBox_ = boxIn(inputBg2, kSecondBoxName);
}

// Spaces around the number are trimmed first, and kEmpty is the value for a text with no number.
// Typing kEmpty's own value therefore looks like an empty box.
long long CCBDebug::readNumber(const std::string& text) {
    return StringUtil::longValue(StringUtil::trim(text).c_str(), kEmpty);
}

// A missing box counts as an empty text, so callers need no null check of their own.
long long CCBDebug::boxNumber(engine::EditBox* box, bool logIt) const {
    const std::string raw = box ? box->getText() : std::string();
    const long long value = readNumber(raw);
    if (logIt) {
        engine::logDebug("======== text = %s, result = %s, value = %lld", raw.c_str(), StringUtil::trim(raw).c_str(),
                         value);
    }
    return value;
}

void CCBDebug::action(engine::Button* sender, unsigned) {
    if (sender) runCommand(sender->getTag());
}

// Both boxes are read before the tag is looked at, and only the first is logged. The cases in the
// switch return by themselves; a tag that falls through belongs to the table.
void CCBDebug::runCommand(int tag) {
    const long long first = boxNumber(firstBox_, true);
    const long long second = boxNumber(secondBox_, false);
    Network* network = Network::instance();
    switch (tag) {
        case TAG_ADD_ITEM:
            if (first < 0) return prompt("请输入物品id");
            // Only an empty count becomes 1. Item 1001 with an empty second box sends 1001 and 1,
            // and a typed count, even 0, is sent as it is.
            network->debug("addItem", first, second == kEmpty ? kDefaultItemCount : second);
            return;
        case TAG_CHARACTER_LEVEL:
            // The second box picks the command: empty means the one for all characters. Both
            // numbers are sent in either case, so that command gets kEmpty as its second, and
            // neither has a prompt.
            network->debug(second == kEmpty ? "addAllCharacterLevel" : "addCharacterLevel", first, second);
            return;
        case TAG_RECEIVE_MISSION:
            // Zero is refused here too, unlike for an item. The request goes through
            // receiveMission and not through debug.
            if (first <= 0) return prompt(textOf(kMissionIdKey).c_str());
            network->receiveMission(static_cast<int>(first));
            return;
        case TAG_UPGRADE_MATERIALS:
            // The boxes are passed on unchecked: a number that is no hero ends in a prompt in
            // addItem, and an empty slot box means all worn pieces when kEmpty is outside 1 to 6.
            addItem(static_cast<int>(first), static_cast<int>(second));
            return;
        default:
            break;
    }
    const Command* command = commandOf(tag);
    if (!command) return;
    send(*command, first, second);
    // Set as soon as the command is sent, without waiting for an answer, and not cleared again in
    // this code.
    if (tag == TAG_RESET_DATA) dataReset_ = true;
}

// Sends the upgrade materials for a hero's worn pieces, using the overload below for each piece.
void CCBDebug::addItem(int job, int slot) {
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job);
    if (!info) return prompt(TextFormat::format(textOf(kNoHeroKey), {static_cast<long long>(job)}).c_str());
    int sent = 0;
    for (const int item : wornItems(*info, slot)) sent += addItem(item);
    // The prompt appears only when no piece gave anything. If the helmet brings two materials and
    // the other five none, sent is 2 and those five are passed over silently.
    if (sent == 0) prompt(textOf(kNoMaterialsKey).c_str());
}

// Returns how many materials were requested, not their total amount; an item without an upgrade
// record gives 0.
int CCBDebug::addItem(int item) {
    const ItemUpgrade* upgrade = ItemDataMgr::instance().getItemUpgrade(item, 1);
    if (!upgrade) return 0;
    int sent = 0;
    // The ids and counts are read in parallel but only the ids bound the loop, so materialCount
    // must be at least as long.
    for (std::size_t i = 0; i < upgrade->materialId.size(); ++i) {
        // Ids of zero or less are unused places. Ids 501, 0, 502 with counts 3, 0, 1 send two
        // requests, 501 with 3 and 502 with 1, and return 2.
        if (upgrade->materialId[i] <= 0) continue;
        Network::instance()->debug("addItem", upgrade->materialId[i], upgrade->materialCount[i]);
        ++sent;
    }
    return sent;
}

void CCBDebug::back(engine::Button*, unsigned) {
    // After a reset the way out leads to the title scene, so the player doesn't go straight back
    // to the town. The local Ref holds the new scene until gotoScene has been given it.
    if (dataReset_) {
        engine::Ref<TitleScene> title = TitleScene::create();
        SceneMgr::instance()->gotoScene(title.get());
        return;
    }
    engine::Ref<GotoVillageScene> town = GotoVillageScene::create();
    SceneMgr::instance()->gotoScene(town.get());
}
