#pragma once

#include <functional>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "story/GuideDialogDelegate.h"
#include "ui/screen/CCBBase.h"

// The layer both tutorials put over the running scene, as their rules drive it: a pointer flown to a target, a
// speech box, the per-screen tips windows and the battle's hints. The screens build it; the tutorials only fill it
// and hear back through their GuideDialogDelegate when the player taps while it waits for a tap.
//
// The screens install its maker when the game starts. Without one the tutorials still run their steps and gates,
// and show nothing.
class GuideOverlay : public CCBBase {
public:
    using Maker = std::function<engine::Ref<GuideOverlay>()>;

    static void setMaker(Maker maker);
    // A new overlay from the installed maker; null without one, or when it cannot be built.
    static engine::Ref<GuideOverlay> make();

    GuideDialogDelegate* getDelegate() const { return delegate_; }
    void setDelegate(GuideDialogDelegate* delegate) { delegate_ = delegate; }

    // Hides every part but the portrait and the name plate, and clears mTouchToNext and mUseSpriteArrow.
    virtual void resetGuideDialogView() = 0;
    // Flies the pointer from the screen centre to the point; at the target the sprite arrow plays, unless the owner
    // clears mUseSpriteArrow right after this call, and then the pointer image pulses.
    virtual void setGuideImagePoint(engine::Point point, float angle) = 0;
    // A screen point in the space the pointer moves in.
    virtual engine::Point changePoint(engine::Point point) const = 0;
    // Fills the speech box; it shows when the pointer arrives. placement 1 to 4 is the corner (bottom left, top
    // left, top right, bottom right); firstFlag picks the wide background, secondFlag the speaker portrait and name.
    virtual void initWithImage(const char* image, int placement, bool firstFlag, bool secondFlag) = 0;
    // The height at the bottom of the screen that the owner keeps free for its own strip; a speech box filled at a
    // bottom corner stands on it, one already filled there moves onto the new height.
    virtual void setBottomClearance(float height) = 0;
    virtual engine::Node* getSpeechBox() const = 0;
    virtual void addClickTips() = 0;

    // The per-screen layouts of the town tutorial: a tips window with a "next" button, waiting for a tap.
    virtual void initPropertyViewGuide2() = 0;
    virtual void initPropertyViewGuide3() = 0;
    virtual void initUpgradeViewGuide1() = 0;
    virtual void initUpgradeViewGuide2() = 0;
    virtual void initUpgradeViewGuide3() = 0;
    virtual void initUpgradeViewGuide4() = 0;
    virtual void initUpgradeViewGuide5() = 0;
    virtual void initSkillViewGuide1() = 0;
    virtual void initSkillViewGuide2() = 0;
    virtual void initFastBattleViewGuide1() = 0;
    virtual void initFastBattleViewGuide2() = 0;
    virtual void initSoceityViewGuide() = 0;
    virtual void initShopViewGuide() = 0;
    // The battle tips window of the point's lesson, without a "next" button; the point is shifted in place.
    virtual void initBattleViewGuide(engine::Point& point) = 0;

    bool mTouchToNext = false;     // waits for a tap: touches are taken and reported to the delegate
    bool mUseSpriteArrow = false;  // at the target the sprite arrow plays instead of the pulsing pointer

protected:
    GuideDialogDelegate* delegate_ = nullptr;
};
