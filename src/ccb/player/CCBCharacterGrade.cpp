/*
 * Builds a two-sided grade card from a fragment state and the character's record, and redraws it
 * when new data arrives. initViewData stores the state, takes the base values out of it, then
 * builds the front, the back, the table, the labels and the stars in turn; both refresh overloads
 * replace the stored data first and then rerun the same drawing steps. Stars, pictures and the
 * bonus table follow the record's grade, while the fragment count and the grade button follow
 * state_. The grade button only sends a request, so a new grade appears through refresh. Flipping
 * swaps two layers and ends in animationStop, which redraws stars and labels.
 */
#include "ccb/player/CCBCharacterGrade.h"

#include <cmath>
#include <iterator>

#include "action/Actions.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/equip/PlayerViewContrastCell.h"
#include "ccb/player/CCBPropertyView.h"
#include "core/Log.h"
#include "data/character/CharacterGradeMgr.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/character/CharacterRecords.h"
#include "net/Network.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "screenfile/TimelinePlayer.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "ui/widget/HelperView.h"
#include "widget/Button.h"

namespace {

constexpr const char* kBarPicture = "ccb/ccbResources/bag/contrast_bar1.png";
constexpr const char* kUpgradeTimeline = "upgradeAnimation";
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr float kStroke = 2;
constexpr float kFlipTitleSize = 22;
constexpr int kHelpPage = 9;
constexpr float kPromptDelay = 0.5f, kPromptFade = 2;
constexpr uint8_t kPromptDim = 50;
// Extra height of a row that closes a group of the bonus table; see rowHeight.
constexpr float kTallerBy = 10;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

// Reads the colour and font size back from the label, so the look set up for it is kept and just
// the text and a black stroke are applied.
void outline(engine::Label* label, const std::string& value) {
    ViewHelper::setLabelProperty(label, value.c_str(), label->getColor(), kBlack, label->getFontSize(), kStroke);
}

// The pattern must hold one integer placeholder for the grade: folder "bag", "tatter_%d.png" and
// grade 3 lead to tatter_3.png in that folder.
std::string picture(const char* folder, const char* pattern, int grade) {
    return GameCommon::getCcbResroucePath(folder, TextFormat::format(pattern, {grade}).c_str());
}

// The names of the bonus table's rows, in order.
const char* const kRowNames[] = {"PROPERTY_VIEW_03",      "CHARACTER_PROPERTY_23", "CHARACTER_PROPERTY_5",
                                 "CHARACTER_PROPERTY_6",  "CHARACTER_PROPERTY_7",  "CHARACTER_PROPERTY_9",
                                 "CHARACTER_PROPERTY_10", "CHARACTER_PROPERTY_14", "CHARACTER_PROPERTY_15"};
// Background style per row, parallel to kRowNames: a row added to one needs an entry here and a
// value in fillColumn at the same position. Equal neighbours form the groups that rowHeight sets
// apart.
constexpr int kRowStyles[] = {7, 7, 2, 2, 2, 3, 3, 4, 4};

}  // namespace

// Set-up runs only if the screen loaded, so the result can be null. A null state still yields a
// card, but initViewData leaves it unfilled.
engine::Ref<CCBCharacterGrade> CCBCharacterGrade::create(character::FragmentState state, engine::Node* parent) {
    engine::Ref<CCBCharacterGrade> view = createView();
    if (view) view->initViewData(std::move(state), parent);
    return view;
}

// The names on the left have to match those in the screen file. Set-up uses many of these pointers
// without a null check, so it must come after binding.
void CCBCharacterGrade::bind(engine::ScreenBindings& b) {
    b.member("aniSpr", aniSpr);
    b.member("backBgSpr1", backBgSpr1);
    b.member("backBgSpr2", backBgSpr2);
    b.member("backLayer", backLayer);
    b.member("bgLayer", bgLayer);
    b.member("bgSpr", bgSpr);
    b.member("descLabel", descLabel);
    b.member("descLayer", descLayer);
    b.member("equipLayer", equipLayer);
    b.member("propertyLayer", propertyLayer);
    b.member("frontLayer", frontLayer);
    b.member("gradeButton", gradeButton);
    b.member("gradeLabel", gradeLabel);
    b.member("gradeLabel2", gradeLabel2);
    b.member("noneLabel", noneLabel);
    b.member("starSpr", starSpr);
    b.member("starSpr2", starSpr2);
    b.member("tatterCountLabel", tatterCountLabel);
    b.member("tipLabel", tipLabel);
    b.member("tipLabel2", tipLabel2);
    b.member("upgradedSpr", upgradedSpr);
    b.member("promptSpr", promptSpr);
    b.member("title", title);
    b.handler("updateGrade", &CCBCharacterGrade::updateGrade);
    b.handler("changeView", &CCBCharacterGrade::changeView);
    b.handler("openHelperView", &CCBCharacterGrade::openHelperView);
    b.handler("close", &CCBCharacterGrade::close);
}

void CCBCharacterGrade::onLoadCompleted() { ViewHelper::initTitleWith(title, text("PROPERTY_VIEW_03").c_str()); }

// Without a state the id is -1, which the record lookups then receive; their callers handle a
// missing record.
int CCBCharacterGrade::characterId() const { return state_ ? state_->characterid() : -1; }

// The grade the pictures show: the record's, at least 1.
int CCBCharacterGrade::shownGrade() const {
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(characterId());
    return info && info->grade >= 1 ? info->grade : 1;
}

// The star sprites are found by tag, 1 to kTopGrade, under one parent per side. The result is null
// when no child has that tag, which updateStars checks for.
engine::Sprite* CCBCharacterGrade::getStar(int k, bool back) const {
    return (back ? starSpr2 : starSpr)->getChildByTag<engine::Sprite>(k);
}

// --- set-up ------------------------------------------------------------------------------------------------------

void CCBCharacterGrade::initViewData(character::FragmentState state, engine::Node* parent) {
    // Everything below reads state_, so a null state ends the set-up before anything is built.
    if (!state) return;
    // Must be set before refreshBackView: loading the table asks rowHeight for sizes, which would
    // otherwise be 0 or 10.
    baseRowHeight_ = GameCommon::getImageHeight(kBarPicture);
    // The prompt pulses for as long as the action runs: it rests for 0.5 s, fades to opacity 50 in
    // 2 s and back to 255 in 2 s, a cycle of 4.5 s.
    promptSpr->runAction(
        engine::RepeatForever::create(engine::Sequence::create({engine::DelayTime::create(kPromptDelay),
                                                                engine::FadeTo::create(kPromptFade, kPromptDim),
                                                                engine::FadeTo::create(kPromptFade, 255)})
                                          .get()));
    parent_ = parent;
    state_ = std::move(state);
    // Comes after the move into state_, since the values are taken from the stored state. The
    // bonus table computes from values_, so this must also come before refreshBackView.
    values_ = character::share(state_->upgradevalue());
    front_ = true;
    addTatterView();
    addBackView();
    refreshBackView();
    setLabels();
    updateStars();
}

// Covers a whole side with an untitled button of the same size, centred on it, so that a touch on
// the card's surface flips it. The z order of -1 puts it beneath the side's other content.
void CCBCharacterGrade::addFlipButton(engine::Node* side) {
    // The callback lives in the button and holds the card weakly: it neither keeps the card alive
    // nor calls into one that is gone.
    engine::Weak<CCBCharacterGrade> self(this);
    engine::Ref<engine::Button> flip = ViewHelper::createControlButton(
        "", kFlipTitleSize, engine::colors::white, side->getContentSize(), [self](engine::Object* sender, unsigned e) {
            if (self) self->changeView(sender, e);
        });
    if (!flip) return;
    flip->setPosition(side->getContentSize().width / 2, side->getContentSize().height / 2);
    side->addChild(flip.get(), -1);
    // In drawing order the card's own buttons come after the flip button, and so are asked for a touch first.
    side->sortAllChildren();
}

void CCBCharacterGrade::addTatterView() {
    // Added before the record is looked up, so the front can be flipped even when no fragment
    // picture can be built.
    addFlipButton(frontLayer);
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(characterId());
    if (!info) {
        engine::log("CCBCharacterGrade::addTatterView PlayerInfo is nil characterID = %d", characterId());
        return;
    }
    const CharacterInfo* row = CharacterInfoDataMgr::instance().getCharacterInfo(
        characterId(), UserData::instance()->getPlayerGender(characterId()));
    fragment_ = ViewHelper::createSpriteWithFile(picture("bag", "tatter_%d.png", shownGrade()));
    if (!fragment_) return;
    // The badge needs the character's data row, chosen by id and gender. Without one the fragment
    // picture is still shown, just with no badge on it.
    if (row) {
        badge_ = ViewHelper::createSpriteWithFileUsingRandomReader(TextFormat::format("badge_%d.png", {row->mImageId}));
        if (badge_) {
            badge_->setAnchorPoint({0.5f, 0.5f});
            badge_->setPosition(fragment_->getContentSize().width / 2, fragment_->getContentSize().height / 2);
            // As a child of the fragment, centred in its area, the badge moves with it and stays
            // in place when refreshCard swaps the fragment's texture.
            fragment_->addChild(badge_.get());
        }
    }
    fragment_->setAnchorPoint({0, 0});
    bgLayer->addChild(fragment_.get());
}

void CCBCharacterGrade::addBackView() {
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(characterId());
    const CharacterInfo* row = CharacterInfoDataMgr::instance().getCharacterInfo(
        characterId(), UserData::instance()->getPlayerGender(characterId()));
    if (!info || !row) return;
    addFlipButton(backLayer);
    ViewHelper::setSpriteTexture(backBgSpr1, picture("pub", "ccard_b_%d.png", shownGrade()));
    ViewHelper::setSpriteTexture(backBgSpr2, picture("pub", "ccard_f_%d.png", shownGrade()));
}

// Swaps textures on the existing sprites instead of building new ones, so flip buttons and badge
// are untouched. The grade is read from the record, which must therefore already hold the new
// grade when a refresh arrives.
void CCBCharacterGrade::refreshCard() {
    if (!PlayerInfoMgr::instance()->getPlayerInfo(characterId())) {
        engine::log("CCBCharacterGrade::refreshCard PlayerInfo is nil characterID = %d", characterId());
        return;
    }
    if (fragment_) ViewHelper::setSpriteTexture(fragment_.get(), picture("bag", "tatter_%d.png", shownGrade()));
    ViewHelper::setSpriteTexture(backBgSpr1, picture("pub", "ccard_b_%d.png", shownGrade()));
    ViewHelper::setSpriteTexture(backBgSpr2, picture("pub", "ccard_f_%d.png", shownGrade()));
}

// --- the back side -----------------------------------------------------------------------------------------------

void CCBCharacterGrade::refreshBackView() {
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(characterId());
    if (!info) {
        engine::log("CCBCharacterGrade::refreshBackView PlayerInfo is nil characterID = %d", characterId());
        return;
    }
    // With no data for the present grade the back is left as it stands, table included.
    if (!CharacterGradeMgr::instance().getCharacterGradeData(characterId(), info->grade)) return;
    equipLayer->setVisible(false);
    noneLabel->setVisible(false);
    descLayer->setVisible(false);
    // The texts come first: the table takes its row count from names_ and its cell contents from
    // now_ and next_ as it loads.
    initPropertyText();
    initPropertyTable();
    outline(tipLabel2, text("CHARACTER_GRADE_VIEW_7"));
    // The second tip, with the node around it, is shown at grades below 2 and disappears from
    // grade 2 on.
    tipLabel2->getParent()->setVisible(info->grade < 2);
}

void CCBCharacterGrade::initPropertyText() {
    // fillColumn appends to its column, so the old texts have to go first or each refresh would
    // add nine more rows.
    names_.clear();
    now_.clear();
    next_.clear();
    for (const char* key : kRowNames) names_.push_back(text(key));
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(characterId());
    const int grade = info ? info->grade : 0;
    fillColumn(now_, grade, false);
    // The right-hand column is the same calculation one grade up: at grade 3 it shows the bonuses
    // of grade 4.
    fillColumn(next_, grade + 1, true);
    if (names_.size() != now_.size() || names_.size() != next_.size())
        engine::log("CCBCharacterGrade::initPropertyText init failed");
}

// Fills one column with nine texts in the order of kRowNames: grade name, multiplier, then seven
// bonuses. A column has to be empty on entry, because the normal path appends while the two
// fallbacks assign.
void CCBCharacterGrade::fillColumn(std::vector<std::string>& column, int grade, bool next) const {
    const CharacterGradeData* row = CharacterGradeMgr::instance().getCharacterGradeData(characterId(), grade);
    const std::size_t rows = std::size(kRowNames);
    // No data for the grade: the next column repeats the "full" text in all rows, the present one
    // stays blank. This is checked before values_, so the "full" text does not depend on the base
    // values.
    if (!row) {
        column.assign(rows, next ? text("CHARACTER_GRADE_FULL") : std::string());
        return;
    }
    if (!values_) {
        column.assign(rows, std::string());
        return;
    }
    // value6 is a percentage. With 20, r is 0.2 and the multiplier row reads 1.20; a base attack
    // of 57 gives 57 * 0.2 = 11.4, cut to "11" before formatting.
    const float p = static_cast<float>(row->value6);
    const float r = p / 100;
    column.push_back(row->name);
    column.push_back(TextFormat::format("%0.2f", {static_cast<double>((p + 100) / 100)}));
    const auto bonus = [&](int id, float v) { return "+" + CCBPropertyView::formatBufferValue(id, v); };
    // Health goes to the formatter with its fraction, unlike the six values below, which are
    // truncated first. The first argument is the attribute id by which formatBufferValue is told
    // what it formats.
    column.push_back(bonus(3, static_cast<float>(values_->hpbasic()) * r));
    const std::pair<int, int> rest[] = {{1, values_->attackbasic()},  {2, values_->defensebasic()},
                                        {26, values_->attackcs()},    {27, values_->defensecs()},
                                        {30, values_->attackpower()}, {31, values_->defensepower()}};
    for (const auto& [id, value] : rest) column.push_back(bonus(id, std::trunc(static_cast<float>(value) * r)));
}

void CCBCharacterGrade::initPropertyTable() {
    // The table is built once. Later calls reload it, and it asks this object for sizes and cells
    // again.
    if (table_) {
        table_->reloadData();
        return;
    }
    engine::Ref<engine::TableView> table = engine::TableView::create(this, propertyLayer->getContentSize());
    if (!table) return;
    table->setDirection(engine::ScrollDirection::Vertical);
    table->setVerticalFillOrder(engine::TableFillOrder::TopDown);
    table->reloadData();
    propertyLayer->addChild(table.get());
    // A plain pointer is enough because propertyLayer holds the table as its child; it also marks
    // the table as built.
    table_ = table.get();
}

float CCBCharacterGrade::rowHeight(unsigned row) const {
    // These are the last rows of the four style groups (0-1, 2-4, 5-6, 7-8), so the extra height
    // separates the groups.
    const bool taller = row == 1 || row == 4 || row == 6 || row == 8;
    return baseRowHeight_ + (taller ? kTallerBy : 0);
}

unsigned CCBCharacterGrade::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<unsigned>(names_.size());
}

engine::Size CCBCharacterGrade::tableCellSizeForIndex(engine::TableView*, unsigned idx) {
    return {propertyLayer->getContentSize().width, rowHeight(idx)};
}

engine::Ref<engine::TableViewCell> CCBCharacterGrade::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    const int style = idx < std::size(kRowStyles) ? kRowStyles[idx] : 1;
    // The offset is 10 in a taller row and 0 in the others. It lifts the content by the extra
    // height, which leaves the gap below the group's last bar.
    const engine::Point at{0, rowHeight(idx) - baseRowHeight_};
    const std::string& now = idx < now_.size() ? now_[idx] : std::string();
    const std::string& next = idx < next_.size() ? next_[idx] : std::string();
    engine::Ref<engine::TableViewCell> cell = table->dequeueCell();
    if (cell) {
        // A reused cell still shows its former row, so position, texts and background must all be
        // set again. Position matters too, since the cell may move between a taller and a normal
        // row.
        if (auto* row = cell->getChildByTag<PlayerViewContrastCell>(kRowTag)) {
            row->setPosition(at);
            row->setLabelText(names_.at(idx), now, next);
            row->setBg(style);
        }
        return cell;
    }
    cell = engine::TableViewCell::create();
    engine::Ref<PlayerViewContrastCell> row = PlayerViewContrastCell::createForGradeView(
        style, propertyLayer->getContentSize().width, names_.at(idx), now, next);
    if (row) {
        row->setAnchorPoint({0, 0});
        row->setPosition(at);
        // The tag is how a reused cell finds its content again in the branch above.
        row->setTag(kRowTag);
        cell->addChild(row.get());
    }
    return cell;
}

// --- labels, stars and the button --------------------------------------------------------------------------------

void CCBCharacterGrade::setLabels() {
    ViewHelper::setControlButtonTitle(gradeButton, text("CHARACTER_GRADE_VIEW_1"));
    // Needs state_ to be set. The count comes from the state and is written before the record is
    // looked up, so it is updated even when there is no record.
    outline(tatterCountLabel, TextFormat::format("碎片：%d/%d", {state_->nownum(), state_->reqnum()}));
    outline(tipLabel, text("CHARACTER_GRADE_VIEW_5"));
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(characterId());
    if (!info) {
        engine::log("CCBCharacterGrade::setLabels PlayerInfo is nil characterID = %d", characterId());
        return;
    }
    const CharacterGradeData* row = CharacterGradeMgr::instance().getCharacterGradeData(characterId(), info->grade);
    if (!row) {
        engine::log("CCBCharacterGrade::setLabels no grade row characterID = %d grade = %d", characterId(),
                    info->grade);
        return;
    }
    outline(gradeLabel, row->name);
    outline(gradeLabel2, row->name);
    // At the top grade there is nothing left to collect, so the fragment tip and the count are
    // hidden along with the nodes around them.
    if (state_->nowgrade() == kTopGrade) {
        tipLabel->getParent()->setVisible(false);
        tatterCountLabel->getParent()->setVisible(false);
    }
}

void CCBCharacterGrade::updateStars() {
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(characterId());
    if (!info) {
        engine::log("PlayerInfo is nil characterID = %d", characterId());
        return;
    }
    for (int k = 1; k <= kTopGrade; ++k) {
        // The first grade stars are lit on both sides alike: grade 2 shows stars 1 and 2 and hides
        // 3 to 6. The record's grade is used as it is, so grade 0 shows no star although the
        // pictures use grade 1.
        for (bool back : {false, true})
            if (engine::Sprite* star = getStar(k, back)) star->setVisible(k <= info->grade);
    }
    // Enough fragments alone do not enable the button: 30 held of 30 needed does at grade 5, but
    // not at grade 6.
    const bool enabled = state_->reqnum() <= state_->nownum() && state_->nowgrade() < kTopGrade;
    gradeButton->setEnabled(enabled);
    GuideMgr& guide = GuideMgr::instance();
    // The guide is pointed to the stars step only if the player can really raise the grade now;
    // otherwise its next step is left alone.
    if (guide.mGuideStep == GUIDE_STEP_GRADE_INTRO && enabled) guide.mNextStep = GUIDE_STEP_GRADE_STARS;
}

// --- refreshes ---------------------------------------------------------------------------------------------------

void CCBCharacterGrade::refresh(character::FragmentState state) {
    if (!state) return;
    playUpgradeAnimation();
    // State and values are replaced together and before the redraw, because the four calls below
    // read nothing but the stored data and the record.
    state_ = std::move(state);
    values_ = character::share(state_->upgradevalue());
    refreshBackView();
    refreshCard();
    setLabels();
    updateStars();
}

void CCBCharacterGrade::refresh(character::Values values) {
    // Only the base values change here. state_ keeps its counts and grade, and no grade-up effect
    // is played.
    values_ = std::move(values);
    refreshBackView();
    refreshCard();
    setLabels();
    updateStars();
}

void CCBCharacterGrade::playUpgradeAnimation() {
    engine::TimelinePlayer* player = engine::TimelinePlayer::of(this);
    if (!player) {
        engine::log("can't find animationMgr");
        return;
    }
    // The effect's sprite is made visible before its timeline starts.
    aniSpr->setVisible(true);
    player->runTimeline(kUpgradeTimeline);
}

// --- handlers ----------------------------------------------------------------------------------------------------

void CCBCharacterGrade::updateGrade(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // Nothing on the card changes yet: it covers the wait with the loading display and leaves the
    // drawing to refresh.
    ViewHelper::startLoading();
    Network::instance()->requestCharacterGradeAdd(characterId());
}

void CCBCharacterGrade::changeView(engine::Object*, unsigned) {
    // A second touch during the half second of a flip is dropped; otherwise two sets of actions
    // would scale the same layers against each other.
    if (flipping_) return;
    GameSound::instance()->playSound(SOUND_BUTTON);
    flipping_ = true;
    // No upgrade can be started from the button as the card turns. animationStop enables it again
    // through updateStars, if the state allows it.
    gradeButton->setEnabled(false);
    engine::LayerColor* hiding = front_ ? frontLayer : backLayer;
    engine::LayerColor* showing = front_ ? backLayer : frontLayer;
    // Switched at once, not at the end of the animation, so isFrontShown already names the coming
    // side. The two pointers above must be chosen first.
    front_ = !front_;
    engine::Weak<CCBCharacterGrade> self(this);
    hiding->runAction(
        engine::Sequence::create({engine::ScaleTo::create(kFlipSeconds, 0, 1), engine::Hide::create()}).get());
    // The coming side starts at zero width and waits 0.25 s, the time the other needs to narrow to
    // nothing. It then widens for 0.25 s, which together looks like one card turning.
    showing->setScaleX(0);
    showing->runAction(
        engine::Sequence::create({engine::DelayTime::create(kFlipSeconds), engine::Show::create(),
                                  engine::ScaleTo::create(kFlipSeconds, 1, 1), engine::CallFunc::create([self] {
                                      if (self) self->animationStop();
                                  })})
            .get());
    GuideMgr& guide = GuideMgr::instance();
    if (guide.mGuideStep == GUIDE_STEP_GRADE_CHANGE) guide.startGuide(GUIDE_STEP_PLAYER_VIEW_CLOSE, {0, 0});
}

void CCBCharacterGrade::animationStop() {
    updateStars();
    setLabels();
    // Cleared last, so a new flip is accepted once stars, button and labels are up to date.
    flipping_ = false;
}

void CCBCharacterGrade::openHelperView(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (!parent_) return;
    // The help page is added to the node given at creation, not to the card. That node is held
    // weakly, so if it is gone only the click is heard.
    if (engine::Ref<HelperView> help = HelperView::createWithIndex(kHelpPage)) parent_.get()->addChild(help.get());
}

void CCBCharacterGrade::close(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // The card does not remove itself; it queues an action and leaves the closing to whoever
    // handles it.
    ActionManager::instance()->addAction(ACTION_CLOSE_CHARACTER_VIEW);
}
