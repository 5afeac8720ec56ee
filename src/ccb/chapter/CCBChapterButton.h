#pragma once

#include <string>

#include "core/Ref.h"
#include "protocol/ChapterProto.pb.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Node;
class Sprite;
}  // namespace engine
namespace pb = com::zelno::veltrane::kr5::protocol;

class CCBPopupSelectChapter;
class Sprite;

// One section of the chapter select: its picture by kind (plain, boss, instance) and state (locked, current,
// completed, grey), the boss, the rating, the name, a sweep button for a completed normal section good enough to
// sweep, a speech bubble naming why the leader is looking for it, and a glow over the current uncleared section.
// Its presses go to the popup that made it, which outlives it.
class CCBChapterButton : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"chapter", "chapterButton"};
    static constexpr const char* kPictureFolder = "ccb/ccbResources/subWorldMap/";
    static constexpr const char* kGlowFile = "eff_32000.spr";
    static constexpr float kGlowScale = 1.38f;
    static constexpr float kGlowSpeed = 0.3f;
    // Picture numbers: the state (1 normal, 2 highlighted) plus the kind's offset.
    enum PictureKind : int { kPlainPicture = 0, kBossPicture = 3, kInstancePicture = 6 };
    enum PictureState : int { kNormalState = 1, kHighlightedState = 2 };

    static engine::Ref<CCBChapterButton> createView() { return ::createView<CCBChapterButton>(); }
    CCBChapterButton();
    ~CCBChapterButton() override;
    void onLoadCompleted() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void setChapterButton(int kind, const pb::SectionInfo& section, CCBPopupSelectChapter* popup, int fastBattleGrade);
    // The bubble on the left (the last two places of a page) or on the right.
    void setDialogView(bool left);

    // The picture of a section button; the rating picture of a grade ("" for none).
    static std::string buttonPicture(int kind, bool boss, int state);
    static std::string ratingPicture(int grade);
    static std::string bossPicture(int monsterId);

    int getSectionId() const { return sectionId_; }
    engine::Button* getChapterButton() const { return chapterButton; }
    engine::Button* getCleanButton() const { return cleanButton; }
    engine::Sprite* getRatingIcon() const { return chapterIcon; }
    engine::Sprite* getBossSprite() const { return monsterSpr; }
    engine::Label* getNameLabel() const { return chapterText; }
    engine::Node* getLeftBubble() const { return dialogLayerL; }
    engine::Node* getRightBubble() const { return dialogLayerR; }
    bool hasGlow() const { return mCurSprite != nullptr; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void onChapterPressed(engine::Button* sender, unsigned event);
    void cleanAllMonster(engine::Button* sender, unsigned event);
    void setPictures(bool boss);
    void setName(bool boss);
    void addCurSprite();
    void showGrey(bool boss);

    engine::Sprite* chapterBG = nullptr;
    engine::Sprite* chapterIcon = nullptr;
    engine::Sprite* lockSpr = nullptr;
    engine::Sprite* monsterSpr = nullptr;
    engine::Label* chapterText = nullptr;
    engine::Button* chapterButton = nullptr;
    engine::Button* cleanButton = nullptr;
    engine::Node* dialogLayerL = nullptr;
    engine::Label* dialogTextL = nullptr;
    engine::Node* dialogLayerR = nullptr;
    engine::Label* dialogTextR = nullptr;
    engine::Node* spriteLayer = nullptr;
    engine::Sprite* labelBg = nullptr;

    int mKind = 0;
    int sectionId_ = -1;
    CCBPopupSelectChapter* mPopup = nullptr;
    pb::SectionInfo section_;
    engine::Ref<Sprite> mCurSprite;
};

using CCBChapterButtonLoader = CCBLoader<CCBChapterButton>;
