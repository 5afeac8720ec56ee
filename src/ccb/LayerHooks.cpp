/*
 * Gives the layers below their makers and objects from the upper ones, so they can open these
 * screens and ask about the player and town without including their headers. Makers are run later,
 * when a screen is needed, while the installed objects are built at once and handed over.
 */
#include "ccb/LayerHooks.h"

#include <memory>

#include "ccb/common/CCBGuideDialog.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/game/CCBGameView.h"
#include "ccb/stat/StatScene.h"
#include "data/character/CharacterOwner.h"
#include "data/unlock/UnlockPlayer.h"
#include "modes/boss/BossTown.h"
#include "modes/boss/WorldBossMgr.h"
#include "player/PlayerCharacterOwner.h"
#include "player/PlayerUnlockFacts.h"
#include "player/mission/MissionPlaceNames.h"
#include "story/GuideOverlay.h"
#include "story/GuideTown.h"
#include "story/StoryScene.h"
#include "story/StoryStage.h"
#include "town/TownMissionPlaceNames.h"
#include "town/VillageBossTown.h"
#include "town/VillageGuideTown.h"

namespace {

// Shows the question and turns the popup's code into yes or no: kConfirm answers true, any other
// code false. If the popup cannot be made the result is null and the answer is never called.
engine::Ref<engine::Node> askToLeave(const std::string& message, const std::string& confirmTitle,
                                     std::function<void(bool)> answer) {
    engine::Ref<CCBPopupConfirmView> popup =
        CCBPopupConfirmView::createView(message.c_str(), confirmTitle.c_str(), nullptr, nullptr, nullptr, nullptr);
    if (!popup) return nullptr;
    // The answer is moved into the handler, as this function has returned by the time a button is
    // pressed.
    popup->setHandler([answer = std::move(answer)](int code) { answer(code == ConfirmViewDelegate::kConfirm); });
    return popup;
}

}  // namespace

// Each maker names its base type as the return type, since the lower layer knows just that type.
void LayerHooks::install() {
    GuideOverlay::setMaker([] { return engine::Ref<GuideOverlay>(CCBGuideDialog::createView()); });
    GuideTown::install(std::make_unique<VillageGuideTown>());
    StoryStage::setMaker([] { return engine::Ref<StoryStage>(CCBGameView::createView()); });
    StoryScene::setResultSceneMaker([] { return engine::Ref<engine::Scene>(StatScene::create()); });
    BossTown::install(std::make_unique<VillageBossTown>());
    // A plain function will do here, since the question needs nothing but its arguments.
    WorldBossMgr::setLeaveQuestion(askToLeave);
    UnlockPlayer::install(std::make_unique<PlayerUnlockFacts>());
    CharacterOwner::install(std::make_unique<PlayerCharacterOwner>());
    MissionPlaceNames::install(std::make_unique<TownMissionPlaceNames>());
}
