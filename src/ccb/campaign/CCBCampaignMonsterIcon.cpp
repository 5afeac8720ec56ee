/*
 * Fills a monster card from the monster table: the id is stored, looked up, and its row supplies
 * the picture through mAniId and the text through mLevel. The screen's nodes must be bound before
 * the card is filled.
 */
#include "ccb/campaign/CCBCampaignMonsterIcon.h"

#include <string>

#include "app/text/TextFormat.h"
#include "core/Log.h"
#include "data/monster/MonsterDataMgr.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

void CCBCampaignMonsterIcon::bind(engine::ScreenBindings& b) {
    b.member("icon", icon);
    b.member("level", level);
}

void CCBCampaignMonsterIcon::initWith(int id) {
    monsterId_ = id;
    refresh();
}

void CCBCampaignMonsterIcon::refresh() {
    const MonsterData* monster = MonsterDataMgr::instance().getMonster(monsterId_);
    if (!monster) {
        engine::log("data is nil %d %s", monsterId_, "refresh");
        return;
    }
    // The level is stored before the label is formatted from it, so a monster of level 12 reads
    // LV12.
    setLevel(monster->mLevel);
    ViewHelper::setSpriteTextureUsingRandomReader(
        icon, TextFormat::format("mcard_s%d@2x.png", {static_cast<long long>(monster->mAniId)}));
    level->setString(TextFormat::format("LV%d", {static_cast<long long>(level_)}));
}
