#pragma once

#include <functional>

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"
#include "ui/scroll/VisibleRectReceiver.h"
#include "widget/Control.h"

namespace engine {
class Button;
class Label;
class LayerColor;
class Node;
class Sprite;
class Touch;
}  // namespace engine

class PlayerInfo;

// The head button of one of the player's characters, stacked in rows and columns wherever a character is chosen:
// bag, equipment, team selection, the item popup's row of wearers. It shows the portrait in a frame of the
// character's grade, its level, optional HP and MP bars, a tapped frame, a check box, a selected mark, a dark cover
// and the state marks; a press goes to the handler given at initialisation.
//
// The head claims a touch only inside its own bounds and inside the visible rectangle of the list that holds it, so
// a head scrolled out of its list is never pressed; until the list sets that rectangle the head presses nothing and
// leaves the touch to the list.
class CCBBagHead : public CCBBase, public VisibleRectReceiver {
public:
    static constexpr ScreenFile kScreenFile{"bag", "bagPlayerHead"};
    static constexpr int kTouchPriority = -128;
    static constexpr const char* kTapTimeline = "tapAni";
    static constexpr const char* kLevelUpTimeline = "levelUpAni";
    static constexpr float kShakeScale = 1.1f;
    static constexpr float kShakeUpSeconds = 0.2f;
    static constexpr float kShakeDownSeconds = 0.1f;

    // The marks of a character's card.
    enum CharacterState : int {
        kStateNone = 0,
        kStateDead = 1,
        kStateFree = 2,
        kStateInTeam = 3,
        kStateInTraining = 4,
    };

    static engine::Ref<CCBBagHead> createView() { return ::createView<CCBBagHead>(); }
    void onLoadCompleted() override;

    // Portrait of the job and gender, the button tagged with the job; a press calls the handler when one is given.
    void initWith(int job, int gender, engine::Control::Handler onPress);
    // Grade frame and level of the character's record; nothing without a record.
    void refresh();
    // Grade frame and level of the given record, another player's too; nothing without one.
    void refreshFrom(const PlayerInfo* info);
    void initHpMpBar(int job, int hp, int mp, int maxHp, int maxMp);

    void setVisibleRect(const engine::Rect& rect) override { visibleRect_ = rect; }
    const engine::Rect& getVisibleRect() const { return visibleRect_; }
    void setBlack(bool black);
    void setState(int state);
    int getState() const { return state_; }
    virtual int getJob() const { return job_; }
    virtual void setJob(int job) { job_ = job; }
    void showCheckBox();
    void setSelectedHead(bool selected);
    bool isSelectedHead() const { return selected_; }
    void setBeTap(bool tapped);
    bool isTapped() const { return tapped_; }
    void playLevelAni();
    // Plays the level-up effect when the level rises above the one shown.
    void refreshLevelLabel(int level);
    int getShownLevel() const { return shownLevel_; }
    void showLevelLabel(bool visible);
    // Grows and shrinks once, then calls the callback; ignored while a shake runs.
    void startShakeAni1(std::function<void()> callback);
    bool isShaking() const { return shaking_; }
    void setOpacity(uint8_t opacity) override;

    bool onTouchBegan(engine::Touch* touch) override;

    engine::Button* getButton() const { return button; }
    engine::Sprite* getHeadSprite() const { return headSpr; }
    engine::Label* getLevelLabel() const { return levelLabel; }
    engine::Node* getBarHolder() const { return bar; }
    engine::LayerColor* getBlackCover() const { return black; }
    engine::Sprite* getDeadMark() const { return dead; }
    engine::Sprite* getStateMark() const { return equip; }
    engine::Sprite* getTapFrame() const { return tap; }
    engine::Sprite* getSelectedMark() const { return selectedImg; }
    engine::Sprite* getCheckBox() const { return selectImg; }
    engine::Sprite* getLevelUpEffect() const { return levelUpAni; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void setLevelText(int level);
    void endShake();
    bool buttonShown() const;

    engine::Button* button = nullptr;
    engine::Sprite* headSpr = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Node* bar = nullptr;
    engine::LayerColor* black = nullptr;
    engine::Sprite* dead = nullptr;
    engine::Sprite* equip = nullptr;
    engine::Sprite* selectImg = nullptr;
    engine::Sprite* selectedImg = nullptr;
    engine::Sprite* tap = nullptr;
    engine::Sprite* levelUpAni = nullptr;
    engine::Sprite* levelUpSpr = nullptr;

    int job_ = -1;
    int state_ = kStateNone;
    bool tapped_ = false;
    bool selected_ = false;
    int shownLevel_ = 0;
    engine::Rect visibleRect_;
    std::function<void()> shakeCallback_;
    bool shaking_ = false;
    bool tapVisibleBeforeShake_ = false;
};

using CCBBagHeadLoader = CCBLoader<CCBBagHead>;
