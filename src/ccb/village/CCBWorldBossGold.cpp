/*
 * Each update reads the gem count and revivalNum afresh from the user data and writes them to the
 * two labels, so no copy here can go stale.
 */
#include "ccb/village/CCBWorldBossGold.h"

#include "app/common/GameCommon.h"
#include "player/UserData.h"
#include "text/Label.h"

void CCBWorldBossGold::bind(engine::ScreenBindings& b) {
    b.member("LB_GEM", LB_GEM);
    b.member("LB_HEART", LB_HEART);
}

void CCBWorldBossGold::update(float) {
    UserData* user = UserData::instance();
    setGem(user->getGem());
    setHeart(user->status().revivalNum);
}

void CCBWorldBossGold::setGem(int gems) { LB_GEM->setString(GameCommon::getNumText(gems)); }

void CCBWorldBossGold::setHeart(int hearts) { LB_HEART->setString(std::to_string(hearts)); }
