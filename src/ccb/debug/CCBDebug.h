#pragma once

#include <cstdint>
#include <string>

#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class EditBox;
class LayerColor;
}  // namespace engine

// The cheat panel: two number boxes and a grid of buttons, each sending one debug command (999) with up to two
// numbers from the boxes, or a mission request. A button whose numbers are missing or wrong shows its prompt and
// sends nothing; every button answers, by a prompt or by the server's reply. Back leads to the town loading, or to the
// title after a data reset.
class CCBDebug : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"debug", "debugView"};
    static constexpr int kBoxTextSize = 2;
    static constexpr const char* kFirstBoxName = "firstBox";
    static constexpr const char* kSecondBoxName = "secondBox";
    // The typed numbers, dark on the boxes' pale ground.
    static constexpr engine::Color3B kBoxTextColor{43, 45, 66};
    // What a box reads when it is empty (or holds -1).
    static constexpr long long kEmpty = -1;

    // The buttons' tags, one per command.
    enum Tag : int {
        TAG_ADD_MONEY = 0,
        TAG_ADD_ITEM = 1,
        TAG_ADD_CHARACTER = 2,
        TAG_ADD_ALL_CHARACTERS = 3,
        TAG_ADD_BASIC_ENERGY = 4,
        TAG_ADD_SYS_ENERGY = 5,
        TAG_RESET_DATA = 6,
        TAG_ADD_REVIVALS = 7,
        TAG_CHARACTER_LEVEL = 8,
        TAG_UNLOCK_EQUIP = 9,
        TAG_RECEIVE_MISSION = 10,
        TAG_ADD_GEMS = 11,
        TAG_MISSION_DEBUG = 12,
        TAG_ADD_FRAGMENTS = 13,
        TAG_REMOVE_MISSION = 14,
        TAG_UPGRADE_MATERIALS = 15,
        TAG_UNION_BAG_ITEM = 16,
        TAG_ADD_UNDEAD_STAR = 17,
        TAG_UNDEAD_FLOOR = 18,
        TAG_CLASSIC_TIMES = 19,
        TAG_CLEAN_UNDEAD_POINTS = 20,
        TAG_MONSTER_CARD = 21,
        TAG_RUNNINGS_CLEAR = 22,
        TAG_RUNNINGS_TIMES = 23,
        TAG_SYSTEM_BOX = 24,
        TAG_CHANGE_LEADER = 25,
        TAG_TEAM_SKILL = 27,
        TAG_SUPPORT_SKILL = 28,
        TAG_SKILL_BOOK = 29,
        TAG_CHARACTER_FRAGMENT = 30,
        TAG_FINISH_MISSION = 31,
        TAG_TEAM_EXP = 32,
    };

    static engine::Ref<CCBDebug> createView() { return ::createView<CCBDebug>(); }

    void onLoadCompleted() override;

    void action(engine::Button* sender, unsigned event);
    void back(engine::Button* sender, unsigned event);
    // Runs the command of a tag with the boxes' numbers as they stand.
    void runCommand(int tag);

    // The upgrade materials of one character's worn items: the slot in this panel's own order (1 helmet, 2 ring,
    // 3 armour, 4 weapon, 5 shoes, 6 necklace), any other number for all six. Without such a hero, or when the
    // pieces have no materials to send, it says so and sends nothing.
    void addItem(int job, int slot);
    // Sends "addItem" for each material of the item's first upgrade; the number of commands sent.
    int addItem(int item);

    // A box's text as a number: leading and trailing blanks removed, kEmpty for none, the leading decimal integer
    // read as 32 bits, 0 for text that does not start with a number.
    static long long readNumber(const std::string& text);

    engine::EditBox* getFirstBox() const { return firstBox_; }
    engine::EditBox* getSecondBox() const { return secondBox_; }
    bool isDataReset() const { return dataReset_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    long long boxNumber(engine::EditBox* box, bool logIt) const;

    engine::LayerColor* inputBg1 = nullptr;
    engine::LayerColor* inputBg2 = nullptr;
    engine::EditBox* firstBox_ = nullptr;   // a child of inputBg1
    engine::EditBox* secondBox_ = nullptr;  // a child of inputBg2
    bool dataReset_ = false;
};

using CCBDebugLoader = CCBLoader<CCBDebug>;
