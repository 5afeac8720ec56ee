// The town tutorial's step table: what each step shows once the overlay is reset and the step made current. A step
// may open the HUD menu, compute a pointer position, fly the pointer there, switch the sprite arrow off for the
// pulsing pointer image, and fill the speech box or show one of the overlay's screen layouts, always in that order.

#include <optional>

#include "app/common/GameCommon.h"
#include "battle/world/Camera.h"
#include "battle/world/GameObj.h"
#include "core/Log.h"
#include "data/unlock/UnlockReqMgr.h"
#include "player/UserData.h"
#include "player/mission/MissionData.h"
#include "player/mission/MissionMgr.h"
#include "player/mission/MissionStatus.h"
#include "scene/Node.h"
#include "story/GuideHud.h"
#include "story/GuideMgr.h"
#include "story/GuideOverlay.h"
#include "story/GuideTown.h"

namespace {

using engine::Point;

// Where the pointer goes.
enum class Aim {
    None,
    Fixed,             // the row's point, as it is
    Button,            // the HUD button of the row's tag, in the overlay's space; without the HUD or without that
                       // button (a site not unlocked) the step fails: there is nothing to point at
    ButtonOrArgument,  // the HUD button, or the caller's point when the HUD is not known
    ButtonOrZero,      // the HUD button, or (0, 0)
    Argument,          // the caller's point in the overlay's space
    ArgumentFirst,     // the caller's point shifted first, then converted
    ArgumentRaw,       // the caller's point, not converted
};

constexpr unsigned kMenuFirst = 1;      // open the HUD menu before the pointer is computed
constexpr unsigned kMenuAfter = 2;      // open it after the button position was read
constexpr unsigned kAnimatedArrow = 4;  // the pulsing pointer image instead of the sprite arrow
constexpr unsigned kLogPoint = 8;       // "3333 point" with the converted point

struct Tip {
    const char* file = nullptr;
    int placement = 0;
    bool wide = false;  // the first flag: the wide background, close to the edge
};

struct StepRow {
    int step;
    Aim aim;
    Point at;  // the fixed point, or the HUD button's tag in x
    Point shift;
    float angle;
    Tip tip;
    unsigned flags = 0;
};

constexpr bool C1 = true, C = false;
constexpr Point kNone{0, 0};

StepRow fixed(int step, Point at, float angle, Tip tip = {}, unsigned flags = 0) {
    return {step, Aim::Fixed, at, kNone, angle, tip, flags};
}
StepRow button(int step, int tag, float angle, Tip tip = {}, unsigned flags = 0, Point shift = kNone) {
    return {step, Aim::Button, {static_cast<float>(tag), 0}, shift, angle, tip, flags};
}
StepRow aim(int step, Aim how, int tag, Point shift, float angle, Tip tip = {}, unsigned flags = 0) {
    return {step, how, {static_cast<float>(tag), 0}, shift, angle, tip, flags};
}

// The steps that point and show a tip. Layout, NPC and marker steps and the few with their own rules are below.
const std::vector<StepRow>& stepRows() {
    static const std::vector<StepRow> rows = {
        fixed(GUIDE_STEP_MISSION_ACCEPT, {560, 145}, 90),
        fixed(GUIDE_STEP_MISSION_OTHER, {560, 145}, 90),
        fixed(GUIDE_STEP_ARENA_DIALOG, {500, 210}, 180),
        aim(GUIDE_STEP_MISSION_BUTTON, Aim::ButtonOrArgument, 13, {0, 20}, 180, {"tipsvv_1_5.png", 1, C1}),
        aim(GUIDE_STEP_MISSION_BUTTON_AGAIN, Aim::ButtonOrZero, 13, {0, 20}, 180, {"tipsvv_1_7.png", 1, C1}),
        button(GUIDE_STEP_MISSION_BUTTON_NEW, 13, 180, {"tipsvv_14_1.png", 1, C1}),
        fixed(GUIDE_STEP_MISSION_LIST_CELL, {845, 505}, 0, {"tipsvv_1_6.png", 1, C1}),
        button(GUIDE_STEP_MISSION_BUTTON_THIRD, 13, 180, {"tipsvv_1_8.png", 1, C1}),
        button(GUIDE_STEP_PLAYER_BUTTON, 2, 0, {"tipsvv_24_1.png", 1, C}, kMenuFirst),
        button(GUIDE_STEP_PLAYER_BUTTON_GRADE, 2, 0, {"tipsvv_24_2.png", 1, C}, kMenuFirst),
        fixed(GUIDE_STEP_PROPERTY_CONFIRM, {480, 285}, 0),
        fixed(GUIDE_STEP_PROPERTY_CONFIRM_AGAIN, {370, 140}, 0),
        fixed(GUIDE_STEP_PROPERTY_CLOSE, {715, 575}, 255),
        fixed(GUIDE_STEP_GRADE_STARS, {730, 190}, 0, {"tipsvv_24_4.png", 1, C}),
        fixed(GUIDE_STEP_GRADE_CHANGE, {720, 265}, 0, {"tipsvv_24_5.png", 1, C}),
        fixed(GUIDE_STEP_PLAYER_VIEW_CLOSE, {865, 545}, 225),
        button(GUIDE_STEP_EQUIP_BUTTON, 6, 0, {"tipsvv_4_1.png", 1, C}),
        button(GUIDE_STEP_EQUIP_BUTTON_UPGRADE, 6, 0, {"tipsvv_7_1.png", 1, C}, kMenuFirst),
        button(GUIDE_STEP_EQUIP_BUTTON_REFINE, 6, 0, {"tipsvv_24_3.png", 1, C}, kMenuFirst),
        aim(GUIDE_STEP_EQUIP_ITEM, Aim::Argument, 0, kNone, 0, {"tipsvv_4_5.png", 1, C}),
        fixed(GUIDE_STEP_EQUIP_ITEM_INFO, {480, 245}, 0),
        aim(GUIDE_STEP_EQUIP_ENHANCE, Aim::Argument, 0, {0, 20}, 0),
        fixed(GUIDE_STEP_ENHANCE_BUTTON, {830, 140}, 0, {"tipsvv_4_2.png", 1, C}),
        fixed(GUIDE_STEP_ENHANCE_AGAIN, {445, 340}, 0, {"tipsvv_4_3.png", 4, C1}),
        fixed(GUIDE_STEP_ENHANCE_THIRD, {830, 140}, 0, {"tipsvv_4_4.png", 1, C}),
        fixed(GUIDE_STEP_EQUIP_CLOSE, {852, 542}, 225),
        fixed(GUIDE_STEP_UPGRADE_ITEM, {165, 440}, 0, {"tipsvv_7_3.png", 4, C1}),
        fixed(GUIDE_STEP_UPGRADE_BUTTON, {720, 140}, 0, {"tipsvv_7_4.png", 1, C}),
        aim(GUIDE_STEP_UPGRADE_MATERIAL, Aim::Argument, 0, {0, 80}, 0, {"tipsvv_7_5.png", 1, C}),
        fixed(GUIDE_STEP_UPGRADE_FIND, {640, 440}, 0, {"tipsvv_7_6.png", 1, C}),
        fixed(GUIDE_STEP_REFINE_ITEM, {445, 340}, 0, {"tipsvv_24_9.png", 4, C1}),
        fixed(GUIDE_STEP_REFINE_SELECT, {840, 410}, 0, {"tipsvv_24_11.png", 1, C}),
        fixed(GUIDE_STEP_REFINE_BAG_1, {330, 560}, 0, {"tipsvv_24_12.png", 1, C}),
        fixed(GUIDE_STEP_REFINE_BAG_2, {430, 560}, 0, {"tipsvv_24_12.png", 1, C}),
        fixed(GUIDE_STEP_REFINE_BAG_3, {530, 560}, 0, {"tipsvv_24_12.png", 1, C}),
        fixed(GUIDE_STEP_REFINE_OK, {600, 140}, 0),
        fixed(GUIDE_STEP_REFINE_BUTTON, {830, 140}, 0, {"tipsvv_24_8.png", 1, C}),
        fixed(GUIDE_STEP_ENHANCE_AFTER_REFINE, {830, 140}, 0, {"tipsvv_4_2.png", 1, C}),
        fixed(GUIDE_STEP_EQUIP_CLOSE_AFTER_REFINE, {852, 542}, 225),
        button(GUIDE_STEP_PUB_BUTTON, 34, 0, {"tipsvv_20_1.png", 1, C}, kMenuAfter),
        fixed(GUIDE_STEP_PUB_SECTION, {170, 235}, 0),
        fixed(GUIDE_STEP_PUB_SECTION_AGAIN, {155, 235}, 0),
        fixed(GUIDE_STEP_PUB_TOP, {180, 595}, 90),
        button(GUIDE_STEP_PUB_BUTTON_AGAIN, 34, 0, {"tipsvv_23_2.png", 1, C}, kMenuFirst),
        fixed(GUIDE_STEP_PUB_SECTION_THIRD, {155, 235}, 0),
        fixed(GUIDE_STEP_PUB_TOP_AGAIN, {180, 595}, 90),
        button(GUIDE_STEP_TEAM_BUTTON_THIRD, 4, 0, {"tipsvv_23_2.png", 1, C}, kMenuFirst),
        button(GUIDE_STEP_DRAW_BUTTON, 108, 180, {"tipsvv_23_1.png", 1, C}),
        fixed(GUIDE_STEP_DRAW_CARD_FIRST, {265, 170}, 0),
        fixed(GUIDE_STEP_DRAW_OPEN_FIRST, {265, 380}, 0, {"tipsvv_21_1.png", 4, C}),
        fixed(GUIDE_STEP_DRAW_CLOSE_FIRST, {852, 542}, 225, {"tipsvv_20_4.png", 4, C1}),
        fixed(GUIDE_STEP_DRAW_CARD_FOURTH, {675, 170}, 0),
        fixed(GUIDE_STEP_DRAW_OPEN_FOURTH, {675, 380}, 0, {"tipsvv_21_2.png", 4, C}),
        fixed(GUIDE_STEP_DRAW_CLOSE, {852, 542}, 225, {"tipsvv_20_4.png", 4, C1}),
        fixed(GUIDE_STEP_TEAM_UNLOCK_2, {510, 440}, 270, {"tipsvv_6_4.png", 1, C1}),
        fixed(GUIDE_STEP_TEAM_CONFIRM_2, {560, 245}, 90, {"tipsvv_6_5.png", 1, C1}),
        fixed(GUIDE_STEP_TEAM_SLOT_2, {270, 500}, 90, {"tipsvv_6_6.png", 1, C1}, kAnimatedArrow),
        fixed(GUIDE_STEP_TEAM_FIGHT, {810, 290}, 270),
        fixed(GUIDE_STEP_TEAM_UNLOCK_3, {730, 440}, 270, {"tipsvv_6_4.png", 1, C1}),
        fixed(GUIDE_STEP_TEAM_CONFIRM_3, {560, 245}, 90, {"tipsvv_6_5.png", 1, C1}),
        fixed(GUIDE_STEP_TEAM_SLOT_3, {160, 390}, 90, {"tipsvv_6_6.png", 1, C1}, kAnimatedArrow),
        button(GUIDE_STEP_TEAM_BUTTON, 4, 0, {"tipsvv_24_1.png", 1, C}, kMenuFirst),
        button(GUIDE_STEP_SKILL_BUTTON, 15, 0, {"tipsvv_8_1.png", 1, C}),
        fixed(GUIDE_STEP_SKILL_INFO, {648, 505}, 90, {"tipsvv_8_2.png", 1, C}),
        fixed(GUIDE_STEP_SKILL_ADD, {865, 136}, 0, {"tipsvv_8_3.png", 1, C}),
        fixed(GUIDE_STEP_SKILL_CLOSE, {852, 542}, 225),
        fixed(GUIDE_STEP_FAST_BATTLE_CONFIRM, {690, 125}, 0),
        fixed(GUIDE_STEP_FAST_BATTLE_CLOSE, {852, 542}, 225),
        fixed(GUIDE_STEP_CHAPTER_INFO, {550, 220}, 90),
        aim(GUIDE_STEP_CHAPTER_BUTTON, Aim::ArgumentFirst, 0, {80, 80}, 0, {"tipsvv_2_1.png", 4, C1},
            kAnimatedArrow | kLogPoint),
        fixed(GUIDE_STEP_CHAPTER_SWEEP, {130, 145}, 0, {"tipsvv_9_2.png", 4, C1}),
        fixed(GUIDE_STEP_CHAPTER_FIGHT, {480, 125}, 0),
        aim(GUIDE_STEP_CHAPTER_BUTTON_AGAIN, Aim::ArgumentFirst, 0, {80, 80}, 0, {}, kAnimatedArrow | kLogPoint),
        fixed(GUIDE_STEP_CHAPTER_FIGHT_AGAIN, {480, 125}, 0),
        aim(GUIDE_STEP_WORLD_MAP_BUTTON, Aim::ButtonOrArgument, 11, kNone, 270, {"tipsvv_5_1.png", 1, C1}),
        aim(GUIDE_STEP_WORLD_MAP_CITY, Aim::Argument, 0, kNone, 180, {"tipsvv_5_2.png", 1, C1}),
        button(GUIDE_STEP_FRIEND_BUTTON, 5, 0, {"tipsvv_10_1.png", 1, C}, kMenuFirst),
        fixed(GUIDE_STEP_FRIEND_ADD, {160, 525}, 180, {"tipsvv_10_2.png", 1, C1}),
        fixed(GUIDE_STEP_FRIEND_LIST, {395, 290}, 0, {"tipsvv_10_3.png", 1, C1}),
        fixed(GUIDE_STEP_FRIEND_LIFE, {690, 240}, 180, {"tipsvv_10_4.png", 1, C1}),
        fixed(GUIDE_STEP_FRIEND_GIFT, {115, 150}, 270, {"tipsvv_10_5.png", 4, C}),
        fixed(GUIDE_STEP_FRIEND_GIFT_CLOSE, {852, 542}, 225),
        fixed(GUIDE_STEP_CHAT, {40, 280}, 90, {"tipsvv_11_1.png", 1, C}),
        aim(GUIDE_STEP_ARENA_ENTRY, Aim::ArgumentRaw, 0, {-140, 18}, 270, {"tipsvv_13_2.png", 1, C1}),
        button(GUIDE_STEP_TIPS_BUTTON, 31, 180),
        fixed(GUIDE_STEP_TIPS_REWARD, {510, 500}, 0, {"tipsvv_25_1.png", 4, C1}),
        fixed(GUIDE_STEP_TIPS_REWARD_AGAIN, {510, 500}, 0, {"tipsvv_25_1.png", 4, C1}),
        fixed(GUIDE_STEP_TIPS_CLOSE, {850, 545}, 225),
        button(GUIDE_STEP_BAG_BUTTON, 3, 0, {}, kMenuFirst),
        aim(GUIDE_STEP_BAG_ITEM, Aim::Argument, 0, kNone, 0),
        fixed(GUIDE_STEP_BAG_USE, {480, 255}, 0),
        fixed(GUIDE_STEP_BAG_CLOSE, {735, 545}, 225),
        aim(GUIDE_STEP_CHAPTER_BUTTON_THIRD, Aim::ArgumentFirst, 0, {80, 80}, 0, {}, kAnimatedArrow),
        fixed(GUIDE_STEP_CHAPTER_FIGHT_THIRD, {480, 125}, 0),
        button(GUIDE_STEP_RUNNINGS_BUTTON, 31, 180),
        fixed(GUIDE_STEP_RUNNINGS_START, {820, 180}, 0),
        fixed(GUIDE_STEP_RUNNINGS_DICE, {480, 510}, 0),
        fixed(GUIDE_STEP_RUNNINGS_MISSION, {690, 120}, 0),
        fixed(GUIDE_STEP_RUNNINGS_MISSION_AGAIN, {690, 120}, 0),
        button(GUIDE_STEP_SHOP_BUTTON, 109, 270, {}, 0, {-75, 0}),
    };
    return rows;
}

// The steps that only show one of the overlay's screen layouts; a tap then goes on as GuideMgr::guideNextStep says.
struct LayoutRow {
    int step;
    void (GuideOverlay::*layout)();
};
constexpr LayoutRow kLayoutRows[] = {
    {GUIDE_STEP_PROPERTY_INTRO, &GuideOverlay::initPropertyViewGuide2},
    {GUIDE_STEP_GRADE_INTRO, &GuideOverlay::initPropertyViewGuide3},
    {GUIDE_STEP_UPGRADE_LAYOUT_1, &GuideOverlay::initUpgradeViewGuide1},
    {GUIDE_STEP_UPGRADE_LAYOUT_2, &GuideOverlay::initUpgradeViewGuide2},
    {GUIDE_STEP_UPGRADE_LAYOUT_3, &GuideOverlay::initUpgradeViewGuide3},
    {GUIDE_STEP_UPGRADE_LAYOUT_5, &GuideOverlay::initUpgradeViewGuide5},
    {GUIDE_STEP_UPGRADE_LAYOUT_4, &GuideOverlay::initUpgradeViewGuide4},
    {GUIDE_STEP_SKILL_LAYOUT_1, &GuideOverlay::initSkillViewGuide1},
    {GUIDE_STEP_SKILL_LAYOUT_2, &GuideOverlay::initSkillViewGuide2},
    {GUIDE_STEP_FAST_BATTLE_LAYOUT_1, &GuideOverlay::initFastBattleViewGuide1},
    {GUIDE_STEP_FAST_BATTLE_LAYOUT_2, &GuideOverlay::initFastBattleViewGuide2},
    {GUIDE_STEP_FRIEND_INTRO, &GuideOverlay::initSoceityViewGuide},
    {GUIDE_STEP_SHOP_INTRO, &GuideOverlay::initShopViewGuide},
};

std::string tipPath(const char* file) { return GameCommon::getCcbResroucePath(GuideMgr::kTipFolder, file); }

// In the town a tip at the bottom stands on the chat strip, so that both read; read after the menu has opened,
// which lifts the strip. While a popup hides the HUD, the strip is away and the tip keeps the bottom.
float chatStripTop() {
    const GuideHud* hud = GuideMgr::instance().mButtonView.get();
    return hud ? hud->chatStripTopForGuide() : 0;
}

void showTip(GuideOverlay& dialog, const Tip& tip) {
    if (!tip.file) return;
    dialog.setBottomClearance(chatStripTop());
    dialog.initWithImage(tipPath(tip.file).c_str(), tip.placement, tip.wide, true);
}

const StepRow* findRow(int step) {
    for (const StepRow& row : stepRows())
        if (row.step == step) return &row;
    return nullptr;
}

// The arrival NPC of the first mission while its status is the one wanted; null (after the miss's log line) when
// its data is missing, or when the status differs (no log).
constexpr int kFirstMission = 1;
constexpr int kCanTake = 0;
constexpr int kTargetReached = 2;

}  // namespace

// One step of the table. Answers false when the step could not be shown for want of its data; the caller then
// ends it.
namespace guide_steps {

struct Context {
    GuideMgr& mgr;
    GuideOverlay& dialog;
    Point point;
};

bool buttonPoint(Context& c, int tag, Point& out) {
    GuideHud* view = c.mgr.mButtonView.get();
    if (!view) {
        engine::log("getExistButtonPos view == nil");
        return false;
    }
    const std::optional<Point> at = view->findExistButtonPos(tag);
    if (!at) {
        engine::log("getExistButtonPos button %d == nil", tag);
        return false;
    }
    out = c.dialog.changePoint(*at);
    return true;
}

bool aimAt(Context& c, const StepRow& row, Point& out) {
    const int tag = static_cast<int>(row.at.x);
    switch (row.aim) {
        case Aim::None:
            return true;
        case Aim::Fixed:
            out = row.at;
            return true;
        case Aim::Button:
            if (!buttonPoint(c, tag, out)) return false;
            break;
        case Aim::ButtonOrArgument:
        case Aim::ButtonOrZero:
            if (GuideHud* view = c.mgr.mButtonView.get()) {
                out = c.dialog.changePoint(view->getExistButtonPos(tag));
            } else {
                out = row.aim == Aim::ButtonOrZero ? Point{0, 0} : c.dialog.changePoint(c.point);
            }
            break;
        case Aim::Argument:
            out = c.dialog.changePoint(c.point);
            break;
        case Aim::ArgumentFirst:
            out = c.dialog.changePoint({c.point.x + row.shift.x, c.point.y + row.shift.y});
            if (row.flags & kLogPoint) engine::logDebug("3333 point = %f, %f", out.x, out.y);
            return true;
        case Aim::ArgumentRaw:
            engine::logDebug("point = %f, %f", c.point.x, c.point.y);
            out = c.point;
            break;
    }
    out.x += row.shift.x;
    out.y += row.shift.y;
    return true;
}

bool showRow(Context& c, const StepRow& row) {
    if (row.flags & kMenuFirst) c.mgr.openMenuButton();
    Point target;
    if (!aimAt(c, row, target)) return false;
    if (row.flags & kMenuAfter) c.mgr.openMenuButton();
    c.dialog.setGuideImagePoint(target, row.angle);
    if (row.flags & kAnimatedArrow) c.dialog.mUseSpriteArrow = false;
    showTip(c.dialog, row.tip);
    return true;
}

// Mission 1's arrival NPC, when its status is `wanted`; null otherwise. missing is set when data is absent.
engine::Node* firstMissionNpc(int wanted, bool& missing) {
    missing = true;
    GuideTown* town = GuideTown::installed();
    const MissionStatus* status = town ? town->leaderMissionStatus(kFirstMission) : nullptr;
    if (!status) {
        engine::log("MissionStatus status == nil");
        return nullptr;
    }
    missing = false;
    if (status->status != wanted) return nullptr;
    MissionData* data = MissionMgr::instance()->getMissionData(kFirstMission);
    missing = true;
    if (!data) {
        engine::log("getMissionData data == nil");
        return nullptr;
    }
    engine::Node* npc = town->npcNode(data->arriveNpc);
    if (!npc) {
        engine::log("getNpc npc == nil");
        return nullptr;
    }
    missing = false;
    return npc;
}

// Where an NPC stands on the screen, in the overlay's points (from the lower left): a town role keeps its map
// position apart from its node's own, and the camera gives view points, from the top left.
Point screenPositionOf(const engine::Node* npc) {
    const auto* role = dynamic_cast<const GameObj*>(npc);
    const Point view = Camera::instance().mapToScreen(role ? role->getPosition() : npc->getPosition());
    return {view.x, Camera::kDesignHeight - view.y};
}

void pointAtNpc(Context& c, engine::Node* npc, Point shift, float angle, const Tip& tip) {
    const Point screen = screenPositionOf(npc);
    const Point target{screen.x + shift.x, screen.y + shift.y};
    c.mgr.mTargetNpc = npc;
    c.dialog.setGuideImagePoint(target, angle);
    c.dialog.mUseSpriteArrow = false;
    showTip(c.dialog, tip);
}

// Steps 1 and 6: the walk to the first mission's NPC, to take it or to hand it in.
bool missionNpcStep(Context& c, int wanted, const char* tip) {
    bool missing = false;
    engine::Node* npc = firstMissionNpc(wanted, missing);
    if (missing) return false;
    if (!npc) return true;  // another status: the step stays current and shows nothing
    pointAtNpc(c, npc, {-120, 80}, 270, {tip, 1, C1});
    const Point p = screenPositionOf(npc);
    engine::logDebug("target point = (%f, %f)", p.x - 120, p.y + 80);
    return true;
}

bool missionDialogStep(Context& c) {
    c.dialog.setGuideImagePoint({500, 210}, 180);
    MissionMgr& missions = *MissionMgr::instance();
    if (missions.isCompletedMission(kFirstMission)) return true;
    GuideTown* town = GuideTown::installed();
    const std::optional<int> mission = town ? town->leaderMissionId() : std::nullopt;
    const bool current = mission == kFirstMission;
    showTip(c.dialog, {current ? "tipsvv_1_4.png" : "tipsvv_1_2.png", 4, C1});
    return true;
}

bool addPointStep(Context& c) {
    constexpr int kRerollSite = 2;
    const bool open = UnlockReqMgr::instance().isUnlock(SYSTEM_TYPE_REROLL, kRerollSite, 0);
    c.dialog.setGuideImagePoint({open ? 620.0f : 720.0f, 135}, 0);
    showTip(c.dialog, {"tipsvv_24_6.png", 1, C});
    return true;
}

bool upgradeIntroStep(Context& c) {
    showTip(c.dialog, {"tipsvv_7_2.png", 1, C1});
    c.dialog.getSpeechBox()->setVisible(true);
    c.dialog.mTouchToNext = true;
    return true;
}

bool chapterNpcStep(Context& c) {
    GuideTown* town = GuideTown::installed();
    engine::Node* npc = town ? town->npcNode(town->generalMapNpc()) : nullptr;
    if (!npc) {
        engine::log("getNpc npc == nil");
        return false;
    }
    pointAtNpc(c, npc, {-60, 10}, 0, {"tipsvv_9_1.png", 1, C1});
    return true;
}

bool fastBattleStep(Context& c) {
    constexpr int kFastBattleSite = 3;
    const UnlockReqData* row = UnlockReqMgr::instance().getUnlockData(SYSTEM_TYPE_MISSION, kFastBattleSite);
    if (!row) {
        engine::log("找不到解锁数据");
        return true;  // nothing shown, the step stays current
    }
    const bool needsVip = row->unlockValue > UserData::instance()->status().vipLevel;
    c.dialog.setGuideImagePoint({needsVip ? 690.0f : 790.0f, 205}, 0);
    showTip(c.dialog, {"tipsvv_9_3.png", 1, C});
    return true;
}

bool arenaNpcStep(Context& c) {
    constexpr int kArenaNpcType = 7;
    GuideTown* town = GuideTown::installed();
    const std::optional<int> arena = town ? town->npcOfType(kArenaNpcType) : std::nullopt;
    engine::Node* npc = arena ? town->npcNode(*arena) : nullptr;
    if (!npc) {
        engine::log("新手引导获取竞技场入口Npc数据错误！");
        return false;
    }
    pointAtNpc(c, npc, {-120, 80}, 270, {"tipsvv_13_1.png", 1, C1});
    return true;
}

bool show(Context& c, int step) {
    switch (step) {
        case GUIDE_STEP_MISSION_NPC:
            return missionNpcStep(c, kCanTake, "tipsvv_1_1.png");
        case GUIDE_STEP_MISSION_DIALOG:
            return missionDialogStep(c);
        case GUIDE_STEP_MISSION_HAND_IN_NPC:
            return missionNpcStep(c, kTargetReached, "tipsvv_1_3.png");
        case GUIDE_STEP_PROPERTY_ADD_POINT:
            return addPointStep(c);
        case GUIDE_STEP_UPGRADE_INTRO:
            return upgradeIntroStep(c);
        case GUIDE_STEP_CHAPTER_NPC:
            return chapterNpcStep(c);
        case GUIDE_STEP_FAST_BATTLE_START:
            return fastBattleStep(c);
        case GUIDE_STEP_ARENA_NPC:
            return arenaNpcStep(c);
        default:
            break;
    }
    for (const LayoutRow& row : kLayoutRows) {
        if (row.step != step) continue;
        (c.dialog.*row.layout)();
        return true;
    }
    if (const StepRow* row = findRow(step)) return showRow(c, *row);
    return true;  // the marker steps show nothing
}

}  // namespace guide_steps

void GuideMgr::placeTipOnChatStrip() {
    if (isRunning() && mGuideDialog) mGuideDialog->setBottomClearance(chatStripTop());
}

void GuideMgr::showStep(int step, engine::Point point) {
    GuideOverlay* dialog = getGuideDialog();
    if (!dialog) return;
    guide_steps::Context context{*this, *dialog, point};
    if (!guide_steps::show(context, step)) mGuideStep = GUIDE_STEP_NONE;
}
