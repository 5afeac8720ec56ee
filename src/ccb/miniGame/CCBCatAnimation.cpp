/*
 * Plays one of three cat timelines and, when it ends, tells the reward view to show its result and
 * removes the cat. The completion callback is installed on load, so startAnimation only has to
 * choose a timeline.
 */
#include "ccb/miniGame/CCBCatAnimation.h"

#include "ccb/miniGame/CCBBoxAnimation.h"
#include "ccb/miniGame/CCBRewardCatView.h"
#include "core/Log.h"
#include "scene/Sprite.h"
#include "screenfile/TimelinePlayer.h"
#include "ui/view/ViewHelper.h"

void CCBCatAnimation::bind(engine::ScreenBindings& b) {
    b.member("box", box);
    b.member("cat1", cat1);
    b.member("cat2", cat2);
    b.member("rope", rope);
}

void CCBCatAnimation::onLoadCompleted() {
    engine::TimelinePlayer* player = engine::TimelinePlayer::of(this);
    if (!player) return;
    engine::Weak<CCBCatAnimation> alive(this);
    player->setCompletedCallback([alive](const std::string&) {
        if (alive) alive->doActionEnd();
    });
}

// Held weakly: if the view is gone by the end of the animation, the cat just removes itself.
void CCBCatAnimation::setRewardCatView(CCBRewardCatView* view) { rewardView_ = engine::Weak<CCBRewardCatView>(view); }

void CCBCatAnimation::doActionEnd() {
    // Keeps the cat alive to the end of this method, as removal from the parent may drop the last
    // other reference.
    engine::Ref<CCBCatAnimation> keep(this);
    if (CCBRewardCatView* view = rewardView_.get()) view->showResultView();
    removeFromParent();
}

void CCBCatAnimation::initRewardGrade(int grade) { initBoxImage(rewardbox::closedPicture(grade)); }

void CCBCatAnimation::initBoxImage(const std::string& file) { ViewHelper::setSpriteTexture(box, file); }

const char* CCBCatAnimation::timelineOf(int mode) {
    switch (mode) {
        case kModeSlow:
            return kSlow;
        case kModeQuick:
            return kQuick;
        // Any unknown mode plays the middle timeline, so the name is never null.
        default:
            return kMid;
    }
}

void CCBCatAnimation::startAnimation(int mode) {
    const char* name = timelineOf(mode);
    engine::logDebug("mode =%s", name);
    if (engine::TimelinePlayer* player = engine::TimelinePlayer::of(this)) player->runTimeline(name);
}
