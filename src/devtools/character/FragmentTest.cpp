/*
 * Builds a PetCard in code and shows it in a card view that reports to this scene, or plays the
 * flash effect and logs its end. Both start from the name table, and neither needs player data
 * from elsewhere. The card goes on the scene itself, not into the display area.
 */
#include "devtools/character/FragmentTest.h"

#include <array>

#include "app/common/GameCommon.h"
#include "ccb/pet/CCBPetCardView.h"
#include "core/Log.h"
#include "player/pet/PetCard.h"
#include "ui/view/ViewHelper.h"

namespace {

// The hand-made card: a player's card of the first job.
constexpr int kCardMonster = 60000;
constexpr const char* kCardName = "无所谓的名字";
constexpr int kCardJob = 0;
constexpr int kCardQuality = 5;
constexpr int kCardPicture = 10002;
constexpr int kCardLevel = 1;
constexpr int kCardStars = 6;
constexpr int kCardSequence = 4;
constexpr int kCardExp = 0;

constexpr engine::Size kFlashSize{1066, 640};

constexpr std::array<TestEntry<FragmentTest>, 2> kEntries{{
    {"addFragmentPetCard", &FragmentTest::addFragmentPetCard},
    {"startAniNew", &FragmentTest::startAniNew},
}};

}  // namespace

void FragmentTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<FragmentTest>(kEntries, names); }

void FragmentTest::subTestSelected(const char* name) { runEntry<FragmentTest>(*this, kEntries, name); }

void FragmentTest::addFragmentPetCard() {
    auto card = engine::make<PetCard>();
    card->mID = kCardMonster;
    card->mName = kCardName;
    card->setIsPlayerCard(true);
    // The job goes with the player-card flag set just above; 0 is a real job here, not a missing
    // value.
    card->setJobId(kCardJob);
    card->mRarity = kCardQuality;
    card->mPicture = kCardPicture;
    card->mLevel = kCardLevel;
    card->mStar = kCardStars;
    card->mSeqId = kCardSequence;
    card->mExp = kCardExp;

    // This picture is only measured: its width and height are the size that the card view is
    // stretched to.
    const std::string picture = GameCommon::getCcbResroucePath("dropbox", "lottery_card1.png");
    const float width = GameCommon::getImageWidth(picture.c_str());
    const float height = GameCommon::getImageHeight(picture.c_str());

    engine::Ref<CCBPetCardView> view = CCBPetCardView::createView();
    if (!view) return;
    // The scene passes itself as the delegate, which is why it implements the two touch callbacks.
    view->initWithPetCard(this, card.get());
    view->ignoreAnchorPointForPosition(false);
    view->setAnchorPoint({0.5f, 0.5f});
    view->setPosition(GameCommon::getCenter());
    const engine::Size size = view->getContentSize();
    // Guards the divisions below, so an empty view keeps its own scale. For a picture 300 wide and
    // a view 600 wide, the x scale is 300 / 600 = 0.5. The axes are scaled apart, so the
    // proportions may change.
    if (size.width > 0 && size.height > 0) {
        view->setScaleX(width / size.width);
        view->setScaleY(height / size.height);
    }
    placeOnScene(*this, view);
}

void FragmentTest::startAniNew() {
    // The flash may end after the scene is gone. The weak reference then tests false and the
    // callback does nothing, where a captured this would dangle.
    engine::Weak<FragmentTest> alive(this);
    ViewHelper::addFlashEffect(this, kFlashSize, [alive](engine::Node*) {
        if (alive) alive->flashEnded();
    });
}

void FragmentTest::flashEnded() { engine::log("FragmentTest::flashEnded"); }
