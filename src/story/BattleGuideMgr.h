#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/Geometry.h"
#include "core/Object.h"
#include "core/Ref.h"
#include "story/GuideDialogDelegate.h"

namespace engine {
class Node;
}
class GuideOverlay;
class ItemObj;
class Model;
class Sprite;

// The tutorial fights: the first stage teaches waiting for contact, firing a hero's skill, picking up a coin,
// dragging a hero to a mark and dragging the screen; the chapter 2 stage teaches the third hero's skill with a
// camera tour. A state machine stepped by the battle scene each frame: it holds the heroes back or lets them fight,
// shows tips through its own overlay, draws hint animations on the map, and tells the battle's touch handling and
// HUD which touches pass (the gates). The states are the state table (BattleGuideStates.cpp).
//
// Team members are World::getMyModel(1..3) and may be absent; a state that needs an absent member ends the
// tutorial. Holding a unit sets its hold flag and clears its self-acting flag; releasing does the opposite.
class BattleGuideMgr : public engine::Object, public GuideDialogDelegate {
public:
    // The states (mGuideStep). The long first-stage tutorial runs 1 to 19, the short one 45 to 57 (each repeats
    // the long state kShortFormOffset below it, with a wider drag mark), the chapter 2 tutorial 37 to 44; each
    // ends in E_GS_DONE.
    enum State : int {
        E_GS_NONE = 0,
        E_GS_START = 1,
        E_GS_INTRO = 2,
        E_GS_WAIT_CONTACT = 3,
        E_GS_TOUCH_SKILL_BUTTON_WAIT = 4,
        E_GS_MONSTER1_DIE_WAIT = 5,
        E_GS_MONSTER1_DIE = 6,
        E_GS_ITEM_DROP_WAIT = 7,
        E_GS_ITEM_INTRO = 8,
        E_GS_ITEM_PICK_WAIT = 9,
        E_GS_DRAG_INTRO = 10,
        E_GS_DRAG_WAIT = 11,
        E_GS_DRAG_DONE = 12,
        E_GS_TOUCH_SKILL_BUTTON_WAIT2 = 13,
        E_GS_MONSTER2_DIE_WAIT = 14,
        E_GS_MONSTER2_DIE = 15,
        E_GS_DRAG_SCREEN = 16,
        E_GS_DRAG_INTRO2 = 17,
        E_GS_DRAG_WAIT2 = 18,
        E_GS_DRAG_DONE2 = 19,
        E_GS_START4 = 37,
        E_GS_CAMERA_TOUR = 38,
        E_GS_CAMERA_BACK = 39,
        E_GS_TOUCH_SKILL_BUTTON_WAIT3 = 40,
        E_GS_FOLLOW_MEMBER3 = 41,
        E_GS_TOUCH_SKILL_BUTTON_WAIT4 = 42,
        E_GS_SKILL_DONE = 43,
        E_GS_MONSTER_HINT = 44,
        E_GS_SHORT_START = 45,
        E_GS_SHORT_TOUCH_SKILL_BUTTON_WAIT = 48,
        E_GS_SHORT_ITEM_DROP_WAIT = 51,
        E_GS_SHORT_DRAG_WAIT = 55,
        E_GS_SHORT_LAST = 57,
        E_GS_DONE = 58,
    };
    // The chapter ids of the two tutorials, and the two that are ignored without a trace.
    enum Tutorial : int { TUTORIAL_NONE = -1, TUTORIAL_FIRST_STAGE = 1, TUTORIAL_CHAPTER_2 = 2 };
    static constexpr int kIgnoredChapter = 3;
    static constexpr int kIgnoredEliteChapter = 203;
    // The sub-chapter guide types of the first stage.
    static constexpr int kLongForm = 1;
    static constexpr int kShortForm = 2;
    static constexpr int kShortFormOffset = E_GS_SHORT_START - E_GS_START;
    static constexpr int kOverlayZOrder = 100;

    // Made on first use; the game's tear-down destroys it, so that a new start of the game meets a fresh one and
    // the overlay and the units it holds go while the engine is whole.
    static BattleGuideMgr& instance();
    static void destroyInstance();

    void startGuideBy(int chapterId);
    // Ends the tutorial and lets go of every unit, coin, box and hint; the overlay stays.
    void cleanBattleGuide();
    // One frame of the state machine; a fight that is over ends the tutorial and closes its tip.
    void updateGuide(float dt);
    // The hint animations, inside the camera's map transform.
    void drawSprite();
    bool isInGuide() const { return mGuideStep != E_GS_NONE; }
    bool isGuide() const { return mIsGuide; }

    // The gates; each is true outside a tutorial.
    bool canTouchPlayerButton(int slot) const;
    bool canTouchAutoButton() const;
    bool canMoveCamera() const;
    bool canDragModel() const;

    void guideNextStep() override { mNextRequested = true; }
    void aniDone() { mAniDone = true; }

    virtual Model* getMonster1() const { return mMonster1.get(); }
    virtual void setMonster1(Model* monster);
    virtual Model* getMonster2() const { return mMonster2.get(); }
    virtual void setMonster2(Model* monster);
    virtual Model* getMonster3() const { return mMonster3.get(); }
    virtual void setMonster3(Model* monster);
    virtual ItemObj* getItemObj() const { return mItemObj.get(); }
    virtual void setItemObj(ItemObj* coin);
    virtual Model* getChestBox() const { return mChestBox.get(); }
    virtual void setChestBox(Model* box);
    // The coin drop's hook: kept only while the tutorial waits for a coin.
    void setMoneyObj(ItemObj* coin);
    // The reward box drop's hook: kept only in a tutorial fight.
    void setDropBox(Model* box);

    GuideOverlay* getGuideDialog();
    GuideOverlay* existingGuideDialog() const { return mGuideDialog.get(); }
    // The hint sprites, for the state table and tests.
    Sprite* hintSprite(int n) const;
    // Shows hint n at the point and scale of a carry state. Its hand runs from there to the x of mDragPoint2, where
    // the drop check accepts the hero: the sprite's frames give the hand's steps and their timing, the distance
    // is the mark's, as the hero may stand anywhere when the state begins.
    void showCarryHint(int n, engine::Point at, float scale);
    // The mark over mDragPoint2 that a carry state asks the hero to be dropped on, drawn while the carry waits.
    Sprite* carryMark() const { return mCarryMark.get(); }
    // Where the mark's fingertip was drawn in the last frame, in design points; empty when it was not drawn.
    std::optional<engine::Point> drawnCarryMark() const;

    // Read and written directly: the state and its timer, the HUD's skill flag, the stage selection's flag.
    int mGuideStep = E_GS_NONE;
    bool mIsGuide = false;
    float mTimeCounter = 0;
    engine::Point mDragPoint1{0, 0};
    engine::Point mDragPoint2{0, 0};
    float mDragScreenX = 0;
    bool mSkillUsed = false;
    bool mAniDone = false;
    bool mStartGuideFight = false;
    bool mNextRequested = false;
    int mCurChaperGuide = TUTORIAL_NONE;
    bool mCanDragScreen = false;
    float mSavedCameraX = 0;

    // Internal steps, public for the state table.
    void initNextStep();
    void removeGuideView();
    // Brings the node in from the left to the entrance's target; aniDone runs 0.6 s after it arrives.
    void startGuideHintAni(engine::Node* node, int type, bool animated = true);
    void initSprite();
    void updateSprite(float dt);
    bool isWaitDragStep() const;
    bool isDoneStep() const;
    void resetDragWait(Model* model);
    bool updateDragPlayerWait(Model* model);
    bool updateTouchPlayerButtonWait();
    bool updateDragScreen(float dt);
    bool updateMonster1Die();
    bool updateMonster2Die();
    bool updateWaitItemDrop(float dt);
    void initIntroView();
    bool updateItemIntroView(float dt);

    BattleGuideMgr();
    ~BattleGuideMgr() override;

private:
    void enterState(int state);
    void enterChapter2State(int state);
    // The current state's frame check; true when the state is complete.
    bool stepState(float dt);
    bool stepChapter2State(float dt);
    bool waitThirdSkill(bool firstTime);
    void completeState();
    void placeCarryHint();
    // Narration (debug level) of where a drawn hint's hand starts and ends, in window pixels, each time it moves.
    void narrateHand(int n, const Sprite& hint);

    engine::Ref<Model> mMonster1, mMonster2, mMonster3;
    engine::Ref<ItemObj> mItemObj;
    engine::Ref<Model> mChestBox;
    engine::Ref<GuideOverlay> mGuideDialog;
    engine::Ref<Sprite> mHintSprite1, mHintSprite2, mHintSprite3;
    engine::Ref<Sprite> mCarryMark;
    int mCarryHint = 0;
    engine::Point mCarryFrom{0, 0};
    float mCarryScale = 1;
    // The last narrated start and end of each hint's hand.
    std::array<std::string, 6> mNarratedHands;
};
