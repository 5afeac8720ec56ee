// The town tutorial's step table: what each step shows once the overlay is reset and the step made current. A step
// may open the HUD menu, compute a pointer position, fly the pointer there, switch the sprite arrow off for the
// pulsing pointer image, and fill the speech box or show one of the overlay's screen layouts, always in that order.

#include <optional>

#include "app/common/GameCommon.h"
#include "battle/world/Camera.h"
#include "ccb/chat/CCBChatText.h"
#include "ccb/common/CCBGuideDialog.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "core/Log.h"
#include "data/unlock/UnlockReqMgr.h"
#include "player/UserData.h"
#include "player/mission/MissionData.h"
#include "player/mission/MissionMgr.h"
#include "player/mission/MissionStatus.h"
#include "story/GuideMgr.h"
#include "town/NpcInfo.h"
#include "town/NpcMgr.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"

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
        fixed(3, {560, 145}, 90),
        fixed(4, {560, 145}, 90),
        fixed(5, {500, 210}, 180),
        aim(7, Aim::ButtonOrArgument, 13, {0, 20}, 180, {"tipsvv_1_5.png", 1, C1}),
        aim(8, Aim::ButtonOrZero, 13, {0, 20}, 180, {"tipsvv_1_7.png", 1, C1}),
        button(10, 13, 180, {"tipsvv_14_1.png", 1, C1}),
        fixed(11, {845, 505}, 0, {"tipsvv_1_6.png", 1, C1}),
        button(12, 13, 180, {"tipsvv_1_8.png", 1, C1}),
        button(13, 2, 0, {"tipsvv_24_1.png", 1, C}, kMenuFirst),
        button(14, 2, 0, {"tipsvv_24_2.png", 1, C}, kMenuFirst),
        fixed(17, {480, 285}, 0),
        fixed(18, {370, 140}, 0),
        fixed(19, {715, 575}, 255),
        fixed(21, {730, 190}, 0, {"tipsvv_24_4.png", 1, C}),
        fixed(22, {720, 265}, 0, {"tipsvv_24_5.png", 1, C}),
        fixed(23, {865, 545}, 225),
        button(24, 6, 0, {"tipsvv_4_1.png", 1, C}),
        button(25, 6, 0, {"tipsvv_7_1.png", 1, C}, kMenuFirst),
        button(26, 6, 0, {"tipsvv_24_3.png", 1, C}, kMenuFirst),
        aim(27, Aim::Argument, 0, kNone, 0, {"tipsvv_4_5.png", 1, C}),
        fixed(28, {480, 245}, 0),
        aim(29, Aim::Argument, 0, {0, 20}, 0),
        fixed(30, {830, 140}, 0, {"tipsvv_4_2.png", 1, C}),
        fixed(31, {445, 340}, 0, {"tipsvv_4_3.png", 4, C1}),
        fixed(32, {830, 140}, 0, {"tipsvv_4_4.png", 1, C}),
        fixed(33, {852, 542}, 225),
        fixed(39, {165, 440}, 0, {"tipsvv_7_3.png", 4, C1}),
        fixed(40, {720, 140}, 0, {"tipsvv_7_4.png", 1, C}),
        aim(42, Aim::Argument, 0, {0, 80}, 0, {"tipsvv_7_5.png", 1, C}),
        fixed(43, {640, 440}, 0, {"tipsvv_7_6.png", 1, C}),
        fixed(45, {445, 340}, 0, {"tipsvv_24_9.png", 4, C1}),
        fixed(46, {840, 410}, 0, {"tipsvv_24_11.png", 1, C}),
        fixed(47, {330, 560}, 0, {"tipsvv_24_12.png", 1, C}),
        fixed(48, {430, 560}, 0, {"tipsvv_24_12.png", 1, C}),
        fixed(49, {530, 560}, 0, {"tipsvv_24_12.png", 1, C}),
        fixed(50, {600, 140}, 0),
        fixed(51, {830, 140}, 0, {"tipsvv_24_8.png", 1, C}),
        fixed(53, {830, 140}, 0, {"tipsvv_4_2.png", 1, C}),
        fixed(54, {852, 542}, 225),
        button(55, 34, 0, {"tipsvv_20_1.png", 1, C}, kMenuAfter),
        fixed(56, {170, 235}, 0),
        fixed(57, {155, 235}, 0),
        fixed(58, {180, 595}, 90),
        button(59, 34, 0, {"tipsvv_23_2.png", 1, C}, kMenuFirst),
        fixed(60, {155, 235}, 0),
        fixed(61, {180, 595}, 90),
        button(62, 4, 0, {"tipsvv_23_2.png", 1, C}, kMenuFirst),
        button(63, 108, 180, {"tipsvv_23_1.png", 1, C}),
        fixed(64, {265, 170}, 0),
        fixed(65, {265, 380}, 0, {"tipsvv_21_1.png", 4, C}),
        fixed(66, {852, 542}, 225, {"tipsvv_20_4.png", 4, C1}),
        fixed(67, {675, 170}, 0),
        fixed(68, {675, 380}, 0, {"tipsvv_21_2.png", 4, C}),
        fixed(69, {852, 542}, 225, {"tipsvv_20_4.png", 4, C1}),
        fixed(70, {510, 440}, 270, {"tipsvv_6_4.png", 1, C1}),
        fixed(71, {560, 245}, 90, {"tipsvv_6_5.png", 1, C1}),
        fixed(72, {270, 500}, 90, {"tipsvv_6_6.png", 1, C1}, kAnimatedArrow),
        fixed(73, {810, 290}, 270),
        fixed(74, {730, 440}, 270, {"tipsvv_6_4.png", 1, C1}),
        fixed(75, {560, 245}, 90, {"tipsvv_6_5.png", 1, C1}),
        fixed(76, {160, 390}, 90, {"tipsvv_6_6.png", 1, C1}, kAnimatedArrow),
        button(77, 4, 0, {"tipsvv_24_1.png", 1, C}, kMenuFirst),
        button(78, 15, 0, {"tipsvv_8_1.png", 1, C}),
        fixed(81, {648, 505}, 90, {"tipsvv_8_2.png", 1, C}),
        fixed(82, {865, 136}, 0, {"tipsvv_8_3.png", 1, C}),
        fixed(83, {852, 542}, 225),
        fixed(88, {690, 125}, 0),
        fixed(89, {852, 542}, 225),
        fixed(90, {550, 220}, 90),
        aim(91, Aim::ArgumentFirst, 0, {80, 80}, 0, {"tipsvv_2_1.png", 4, C1}, kAnimatedArrow | kLogPoint),
        fixed(92, {130, 145}, 0, {"tipsvv_9_2.png", 4, C1}),
        fixed(93, {480, 125}, 0),
        aim(94, Aim::ArgumentFirst, 0, {80, 80}, 0, {}, kAnimatedArrow | kLogPoint),
        fixed(95, {480, 125}, 0),
        aim(96, Aim::ButtonOrArgument, 11, kNone, 270, {"tipsvv_5_1.png", 1, C1}),
        aim(97, Aim::Argument, 0, kNone, 180, {"tipsvv_5_2.png", 1, C1}),
        button(98, 5, 0, {"tipsvv_10_1.png", 1, C}, kMenuFirst),
        fixed(100, {160, 525}, 180, {"tipsvv_10_2.png", 1, C1}),
        fixed(101, {395, 290}, 0, {"tipsvv_10_3.png", 1, C1}),
        fixed(102, {690, 240}, 180, {"tipsvv_10_4.png", 1, C1}),
        fixed(103, {115, 150}, 270, {"tipsvv_10_5.png", 4, C}),
        fixed(104, {852, 542}, 225),
        fixed(105, {40, 280}, 90, {"tipsvv_11_1.png", 1, C}),
        aim(107, Aim::ArgumentRaw, 0, {-140, 18}, 270, {"tipsvv_13_2.png", 1, C1}),
        button(108, 31, 180),
        fixed(109, {510, 500}, 0, {"tipsvv_25_1.png", 4, C1}),
        fixed(110, {510, 500}, 0, {"tipsvv_25_1.png", 4, C1}),
        fixed(111, {850, 545}, 225),
        button(112, 3, 0, {}, kMenuFirst),
        aim(113, Aim::Argument, 0, kNone, 0),
        fixed(114, {480, 255}, 0),
        fixed(115, {735, 545}, 225),
        aim(116, Aim::ArgumentFirst, 0, {80, 80}, 0, {}, kAnimatedArrow),
        fixed(117, {480, 125}, 0),
        button(118, 31, 180),
        fixed(119, {820, 180}, 0),
        fixed(120, {480, 510}, 0),
        fixed(121, {690, 120}, 0),
        fixed(122, {690, 120}, 0),
        button(123, 109, 270, {}, 0, {-75, 0}),
    };
    return rows;
}

// The steps that only show one of the overlay's screen layouts; a tap then goes on as GuideMgr::guideNextStep says.
struct LayoutRow {
    int step;
    void (CCBGuideDialog::*layout)();
};
constexpr LayoutRow kLayoutRows[] = {
    {15, &CCBGuideDialog::initPropertyViewGuide2},   {20, &CCBGuideDialog::initPropertyViewGuide3},
    {35, &CCBGuideDialog::initUpgradeViewGuide1},    {36, &CCBGuideDialog::initUpgradeViewGuide2},
    {37, &CCBGuideDialog::initUpgradeViewGuide3},    {38, &CCBGuideDialog::initUpgradeViewGuide5},
    {44, &CCBGuideDialog::initUpgradeViewGuide4},    {79, &CCBGuideDialog::initSkillViewGuide1},
    {80, &CCBGuideDialog::initSkillViewGuide2},      {85, &CCBGuideDialog::initFastBattleViewGuide1},
    {86, &CCBGuideDialog::initFastBattleViewGuide2}, {99, &CCBGuideDialog::initSoceityViewGuide},
    {124, &CCBGuideDialog::initShopViewGuide},
};

std::string tipPath(const char* file) { return GameCommon::getCcbResroucePath(GuideMgr::kTipFolder, file); }

// In the town a tip at the bottom stands on the chat strip, so that both read; read after the menu has opened,
// which lifts the strip. While a popup hides the HUD, the strip is away and the tip keeps the bottom.
float chatStripTop() {
    const CCBVillageButtonView* bars = GuideMgr::instance().mButtonView.get();
    const CCBChatText* chat = bars && !bars->getIsHidingAll() ? bars->getChatText() : nullptr;
    return chat ? chat->bandTop() : 0;
}

void showTip(CCBGuideDialog& dialog, const Tip& tip) {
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
    CCBGuideDialog& dialog;
    Point point;
};

bool buttonPoint(Context& c, int tag, Point& out) {
    CCBVillageButtonView* view = c.mgr.mButtonView.get();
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
            if (CCBVillageButtonView* view = c.mgr.mButtonView.get()) {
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
VillageNpc* firstMissionNpc(int wanted, bool& missing) {
    missing = true;
    Village* village = Village::instance();
    VillagePlayer* leader = village->getTeamLeader();
    MissionStatus* status = leader ? leader->getMissionStatus(kFirstMission) : nullptr;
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
    auto* npc = dynamic_cast<VillageNpc*>(village->getNpc(data->arriveNpc));
    if (!npc) {
        engine::log("getNpc npc == nil");
        return nullptr;
    }
    missing = false;
    return npc;
}

void pointAtNpc(Context& c, VillageNpc* npc, Point shift, float angle, const Tip& tip) {
    const Point screen = Camera::instance().mapToScreen(npc->getPosition());
    const Point target{screen.x + shift.x, screen.y + shift.y};
    c.mgr.mTargetNpc = npc;
    c.dialog.setGuideImagePoint(target, angle);
    c.dialog.mUseSpriteArrow = false;
    showTip(c.dialog, tip);
}

// Steps 1 and 6: the walk to the first mission's NPC, to take it or to hand it in.
bool missionNpcStep(Context& c, int wanted, const char* tip) {
    bool missing = false;
    VillageNpc* npc = firstMissionNpc(wanted, missing);
    if (missing) return false;
    if (!npc) return true;  // another status: the step stays current and shows nothing
    pointAtNpc(c, npc, {-120, 80}, 270, {tip, 1, C1});
    const Point p = Camera::instance().mapToScreen(npc->getPosition());
    engine::logDebug("target point = (%f, %f)", p.x - 120, p.y + 80);
    return true;
}

bool missionDialogStep(Context& c) {
    c.dialog.setGuideImagePoint({500, 210}, 180);
    MissionMgr& missions = *MissionMgr::instance();
    if (missions.isCompletedMission(kFirstMission)) return true;
    VillagePlayer* leader = Village::instance()->getTeamLeader();
    const bool current = leader && leader->getCurMissionId() == kFirstMission;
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
    if (engine::Node* box = c.dialog.getSpeechBox()) box->setVisible(true);
    c.dialog.mTouchToNext = true;
    return true;
}

bool chapterNpcStep(Context& c) {
    auto* npc = dynamic_cast<VillageNpc*>(Village::instance()->getNpc(NpcMgr::instance()->getGeneralMapNpc()));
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
    NpcInfo* info = NpcMgr::instance()->getAnyNpcByType(kArenaNpcType);
    auto* npc = info ? dynamic_cast<VillageNpc*>(Village::instance()->getNpc(info->getNpcId())) : nullptr;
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

void GuideMgr::showStep(int step, engine::Point point) {
    CCBGuideDialog* dialog = getGuideDialog();
    if (!dialog) return;
    guide_steps::Context context{*this, *dialog, point};
    if (!guide_steps::show(context, step)) mGuideStep = GUIDE_STEP_NONE;
}
