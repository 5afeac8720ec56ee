#include "ccb/lucky/CCBCharacterFragmentCard.h"

#include "app/common/GameCommon.h"
#include "app/text/TextFormat.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/monster/MonsterRecords.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

void CCBCharacterFragmentCard::bind(engine::ScreenBindings& b) {
    b.member("lb_title", lb_title);
    b.member("spr_character_icon", spr_character_icon);
    b.member("spr_role_icon", spr_role_icon);
    b.member("spr_bg", spr_bg);
    b.member("spr_f", spr_f);
    b.member("starSpr", starSpr);
}

void CCBCharacterFragmentCard::initWith(int job, bool complete) {
    setIsPerfectCard(complete);
    setJobId(job);
    const CharacterInfoDataMgr& characters = CharacterInfoDataMgr::instance();
    const CharacterInfo* row = characters.getCharacterInfo(job, 0);
    const int grade = row ? row->mStar : 0;
    if (row) {
        const std::string bg = TextFormat::format("ccard_b_%d.png", {static_cast<long long>(grade)});
        const std::string frame = TextFormat::format("ccard_f_%d.png", {static_cast<long long>(grade)});
        ViewHelper::setSpriteTexture(spr_bg, GameCommon::getCcbResroucePath("pub", bg.c_str()));
        ViewHelper::setSpriteTexture(spr_f, GameCommon::getCcbResroucePath("pub", frame.c_str()));
        ViewHelper::setSpriteTextureUsingRandomReader(spr_character_icon, characters.getCharacterImage(job, 0));
        ViewHelper::setSpriteTextureUsingRandomReader(spr_role_icon, characters.getJobImage(job, 2));
    }
    const MonsterData* model = MonsterDataMgr::instance().getMonster(MonsterDataMgr::getMonsterIdByJobId(job));
    ViewHelper::setLabelProperty(lb_title, model ? model->mName.c_str() : "", engine::colors::white,
                                 engine::colors::black, kTitleSize, kTitleStroke);
    for (int i = 1; i <= kStars; ++i)
        if (engine::Node* star = starSpr->getChildByTag(i)) star->setVisible(grade >= i);
}

int CCBCharacterFragmentCard::visibleStars() const {
    int shown = 0;
    for (int i = 1; i <= kStars; ++i)
        if (const engine::Node* star = starSpr->getChildByTag(i); star && star->isVisible()) ++shown;
    return shown;
}
