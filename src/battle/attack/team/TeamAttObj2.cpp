/*
 * The animation paces this chain: updateObj waits for the trigger frame, counts one link off there
 * and books nextSprite for later. The count handed to the next strike is the one already lowered.
 */
#include "battle/attack/team/TeamAttObj2.h"

#include "app/common/CommonUtil.h"
#include "ui/sprite/Sprite.h"

void TeamAttObj2::initWithTeamId(int teamId, const AttProp& prop, engine::Point point, CustomObj* params) {
    TeamSuperObj::initWithTeamId(teamId, prop, point, params);
    if (params) {
        chainCount_ = params->count;
        minX_ = params->minX;
        maxX_ = params->maxX;
    }
    setUpAttack(prop, point);
    // Read only now because setUpAttack is what runs initSprite.
    if (getSprite()) frameCount_ = getSprite()->getCurrentFrameCount();
}

int TeamAttObj2::doInitAttack() {
    startAnimation(false);
    if (chainCount_ <= 0) return ATT_STATE_END;
    handleSpritePosition();
    return ATT_STATE_CHECK;
}

bool TeamAttObj2::checkActive() { return chainCount_ > 0; }

void TeamAttObj2::updateObj(float dt) {
    advanceSprite(dt);
    Sprite* sprite = getSprite();
    if (!sprite) return;
    // With 10 frames the trigger is index 8, the last being 9.
    const int trigger = frameCount_ > kShortTriggerFrame ? frameCount_ - 2 : kShortTriggerFrame;
    const int frame = sprite->getCurrentFrameIndex();
    if (frame != trigger || frame == lastTriggerFrame_ || chainCount_ <= 0) return;
    if (nextLinkDue(chainCount_)) {
        engine::Ref<TeamAttObj2> self(this);
        CommonUtil::delayAction(kSuccessorDelay, [self] { self->nextSprite(); });
    }
    // A frame can last for several updates; remembering it lets the trigger count once.
    lastTriggerFrame_ = frame;
}

void TeamAttObj2::nextSprite() {
    const int x = randomIntBetween(minX_, maxX_);
    addLink<TeamAttObj2>({static_cast<float>(x), kLinkStartY}, linkRecord(chainCount_, minX_, maxX_).get());
}
