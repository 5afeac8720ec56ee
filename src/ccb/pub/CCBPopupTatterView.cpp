/*
 * Fills the fragment card of one hero and answers its three buttons. onLoadCompleted titles the
 * hire and find buttons once the layout is bound; initViewInfo then copies the hero's status,
 * picks the art and has addTatterView place the pieces and the counter. Hire sends a network
 * request, find queues an action, and back goes through the pub when there is one. Until
 * initViewInfo has run, the hire handler plays its sound and does nothing more.
 */
#include "ccb/pub/CCBPopupTatterView.h"

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/pub/CCBPopupPubView.h"
#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "protocol/UserProto.pb.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr int kUnlockCharacter = 2;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

long long n(int value) { return value; }

void clickSound() { GameSound::instance()->playSound(SOUND_BUTTON); }

}  // namespace

CCBPopupTatterView::CCBPopupTatterView() = default;
CCBPopupTatterView::~CCBPopupTatterView() = default;

void CCBPopupTatterView::bind(engine::ScreenBindings& b) {
    b.member("backgroundView", backgroundView);
    b.member("cardBg", cardBg);
    b.member("cardFrame", cardFrame);
    b.member("cardView", cardView);
    b.member("characterGrade", characterGrade);
    b.member("characterName", characterName);
    b.member("findBtn", findBtn);
    b.member("hireBtn", hireBtn);
    b.member("retainNum", retainNum);
    b.member("sprite", sprite);
    b.handler("onBackPressed", &CCBPopupTatterView::onBackPressed);
    b.handler("onClickHire", &CCBPopupTatterView::onClickHire);
    b.handler("onClickFindTatter", &CCBPopupTatterView::onClickFindTatter);
}

void CCBPopupTatterView::onLoadCompleted() {
    ViewHelper::setControlButtonTitle(hireBtn, text("PUB_VIEW_05"), ViewHelper::kTitleColor, engine::colors::black,
                                      kButtonFontSize, kButtonStroke);
    ViewHelper::setControlButtonTitle(findBtn, text("PUB_VIEW_12"), ViewHelper::kTitleColor, engine::colors::black,
                                      kButtonFontSize, kButtonStroke);
    findBtn->setVisible(true);
}

// The status is copied, so the caller's message may go away afterwards, while pub is only
// borrowed. The art uses the gender the player has for this job, but the name is read from the
// gender 0 row, so a card without art can still show a name.
void CCBPopupTatterView::initViewInfo(CCBPopupPubView* pub, const pb::PbCharacterFragmentStatus& status) {
    pub_ = pub;
    status_ = std::make_unique<pb::PbCharacterFragmentStatus>(status);
    const int job = status.characterid();
    const int gender = UserData::instance()->getPlayerGender(job);
    const CharacterInfoDataMgr& characters = CharacterInfoDataMgr::instance();
    const CharacterInfo* row = characters.getCharacterInfo(job, gender);
    if (!row) {
        // Without its row the card has no art to show; the counter and buttons still work.
        engine::log("CCBPopupTatterView::initViewInfo: no character row for job %d", job);
    } else {
        hasRow_ = true;
        pictureId_ = row->mImageId;
        // The grade is written into the file name: with mStar 4 the card takes ccard_b_4.png and
        // ccard_f_4.png.
        const auto art = [&](const char* pattern) {
            return GameCommon::getCcbResroucePath("pub", TextFormat::format(pattern, {n(row->mStar)}).c_str());
        };
        ViewHelper::setSpriteTexture(cardBg, art("ccard_b_%d.png"));
        ViewHelper::setSpriteTexture(cardFrame, art("ccard_f_%d.png"));
        backgroundView->setVisible(false);
        ViewHelper::addImageToUsingRandomReader(sprite, characters.getCharacterImage(job, gender), {});
    }
    addTatterView();
    const CharacterInfo* named = characters.getCharacterInfo(job, 0);
    characterName->setString(named ? named->mCharacterName : "");
    // An equal count is already complete: 10 of 10 shows the hire button, 9 of 10 the find button.
    const bool complete = status.nownum() >= status.reqnum();
    findBtn->setVisible(!complete);
    hireBtn->setVisible(complete);
    hireAllowed_ = true;
}

void CCBPopupTatterView::addTatterView() {
    if (!status_) return;
    cardView->setZOrder(kPiecesZOrder);
    if (hasRow_) {
        for (int k = 1; k <= kPieces; ++k) {
            // The six pieces fill two columns and three rows. Odd k goes left at -75, even k right
            // at 75; the integer division (k - 1) / 2 gives row 0, 1 or 2, so y is 150, 0 or -150.
            // Piece 5, for instance, lands at (-75, -150).
            const int x = k % 2 == 1 ? -static_cast<int>(kPieceX) : static_cast<int>(kPieceX);
            const int y = static_cast<int>(kPieceY) * (1 - (k - 1) / 2);
            const std::string piece = TextFormat::format("tatter_%d_%d@2x.png", {n(pictureId_), n(k)});
            ViewHelper::addImageToUsingRandomReader(cardView, piece, {static_cast<float>(x), static_cast<float>(y)});
            engine::logDebug("STARTX = %d STARTY = %d", x, y);
        }
    }
    retainNum->setString(TextFormat::format("%d/%d", {n(status_->nownum()), n(status_->reqnum())}));
}

void CCBPopupTatterView::onClickHire(engine::Object*, unsigned) {
    clickSound();
    if (!hireAllowed_ || !status_) return;
    ViewHelper::startLoading();
    // The request carries the character id plus one: character 10 is sent as 11.
    Network::instance()->unlock(kUnlockCharacter, status_->characterid() + 1);
}

void CCBPopupTatterView::onClickFindTatter(engine::Object*, unsigned) {
    clickSound();
    ActionManager::instance()->addAction(ACTION_OPEN_FRAGMENT_DRAW);
}

void CCBPopupTatterView::onBackPressed(engine::Object*, unsigned) {
    clickSound();
    // The pub holds this card, so the card may be freed during this call; nothing here touches a
    // member afterwards.
    if (pub_) return pub_->removeTatterView(this);
    removeFromParent();
}
