/*
 * Draws one achievement row: title and description, a status mark, and the rewards. create makes a
 * row and setStatusData refills it for reuse; both look the achievement up by id, build the nodes
 * once through buildNodes and set their contents through fill. A row without table data stays
 * blank but keeps its size. The status object is kept and read again by getRewardBy, and selection
 * is held only in the visibility of the light sprite.
 */
#include "ccb/tips/AchievementCell.h"

#include <vector>

#include <Poco/RegularExpression.h>

#include "app/common/GameCommon.h"
#include "app/text/TextFormat.h"
#include "ccb/tips/CCBPopupDailyReward.h"
#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/reward/AchievementDataMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "net/Network.h"
#include "scene/Sprite.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr float kBarInset = 5;
constexpr engine::Point kTextAt{10, 30};
constexpr float kTextSize = 24;
constexpr engine::Point kRewardStart{10, 100};
constexpr float kRewardGap = 10;
constexpr engine::Color4B kClear{0, 0, 0, 0};
constexpr const char* kRed = "0xff0000";

std::string daily(const char* file) { return GameCommon::getCcbResroucePath("daily", file); }

// Searching resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again: "3" to "[3]" turns "3/3" into "[3]/[3]". The colouring in descReplacement
// depends on this. An empty search text matches everywhere and would keep the loop from ending.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty()) return;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string number(int n) { return TextFormat::format("%d", {static_cast<long long>(n)}); }

std::string titleOf(const pb::PbAchievementStatus& status, const AchievementData& data) {
    return TextFormat::format("%s：%s", {data.title, AchievementCell::descReplacement(data.desc, status, data)});
}

}  // namespace

engine::Ref<AchievementCell> AchievementCell::create(pb::PbAchievementStatus* status, CCBPopupDailyReward* owner) {
    engine::Ref<AchievementCell> cell = engine::make<AchievementCell>();
    if (!cell->initWith(status, owner)) return nullptr;
    return cell;
}

bool AchievementCell::initWith(pb::PbAchievementStatus* status, CCBPopupDailyReward* owner) {
    if (!init()) return false;
    // The size comes from the image file, not from a node, so a row with no achievement still has
    // its full size.
    size_ = GameCommon::getImageSize(daily("daily_daily_car.png").c_str());
    owner_ = owner;
    status_ = status;
    id_ = status ? status->id() : 0;
    setContentSize(size_);
    const AchievementData* data =
        status ? AchievementDataMgr::instance().getAchievementDataWithID(status->id()) : nullptr;
    // A missing table row still counts as success: the nodes are not built until setStatusData
    // brings an achievement that has one.
    if (!data) return true;
    buildNodes();
    fill(*data);
    return true;
}

void AchievementCell::buildNodes() {
    // background_ marks that the nodes exist, so a reused row is not built twice and showEmpty can
    // test this one pointer for all of them.
    if (background_) return;
    const engine::Point centre{size_.width / 2, size_.height / 2};
    background_ = ViewHelper::createSpriteWithFile(daily("daily_daily_car.png"));
    // An image that cannot be loaded is replaced by an empty sprite, so later code can use the
    // node without a null check.
    if (!background_) background_ = engine::Sprite::create();
    background_->setPosition(centre);
    addChild(background_.get());
    light_ = ViewHelper::createSpriteWithFile(daily("daily_light.png"));
    if (!light_) light_ = engine::Sprite::create();
    light_->setPosition(centre);
    light_->setVisible(false);
    addChild(light_.get());
    bar_ = ViewHelper::createSpriteWithFile(daily("daily_bar.png"));
    if (!bar_) bar_ = engine::Sprite::create();
    bar_->setAnchorPoint({0, 1});
    bar_->setPosition(kBarInset, size_.height - kBarInset);
    addChild(bar_.get());
    nameText_ = ZNTextView::create(kClear, " ", size_.width, "Arial", kTextSize, engine::colors::white);
    nameText_->setAnchorPoint({0, 1});
    nameText_->setHorizontalAlignment(ZNTextView::kLeft);
    nameText_->setPosition(kTextAt);
    bar_->addChild(nameText_.get());
    rewardNode_ = engine::Node::create();
    rewardNode_->setContentSize({size_.width, kRewardHeight});
    rewardNode_->setPosition(0, 0);
    addChild(rewardNode_.get());
    statusMark_ = engine::Sprite::create();
    statusMark_->setAnchorPoint({0.5f, 0.5f});
    statusMark_->setPosition(kMarkShare * size_.width, size_.height / 2);
    addChild(statusMark_.get());
}

// Needs buildNodes to have run and status_ to be set, as it uses both unchecked. Both callers get
// here only with a non-null status and its table row.
void AchievementCell::fill(const AchievementData& data) {
    for (engine::Node* node :
         {static_cast<engine::Node*>(background_.get()), static_cast<engine::Node*>(bar_.get()),
          static_cast<engine::Node*>(rewardNode_.get()), static_cast<engine::Node*>(statusMark_.get())})
        node->setVisible(true);
    nameText_->setText(titleOf(*status_, data));
    refreshRewardView(data);
    const int status = status_->status();
    ViewHelper::setSpriteTexture(statusMark_.get(), daily(status == kOpen       ? "daily_mark3.png"
                                                          : status == kFinished ? "daily_mark1.png"
                                                                                : "daily_mark2.png"));
    ViewHelper::setSpriteTexture(background_.get(),
                                 daily(status == kOpen ? "daily_daily_car2.png" : "daily_daily_car.png"));
    // A reused row must not keep the selection of the achievement before it.
    light_->setVisible(false);
}

// A reused row whose new achievement has no table row must not show the one before.
void AchievementCell::showEmpty() {
    if (!background_) return;
    for (engine::Node* node : {static_cast<engine::Node*>(background_.get()), static_cast<engine::Node*>(light_.get()),
                               static_cast<engine::Node*>(bar_.get()), static_cast<engine::Node*>(rewardNode_.get()),
                               static_cast<engine::Node*>(statusMark_.get())})
        node->setVisible(false);
    // Removed as well as hidden, so updateRewardBtnPriority finds no buttons of the former
    // achievement.
    rewardNode_->removeAllChildren();
}

void AchievementCell::setStatusData(pb::PbAchievementStatus* status, CCBPopupDailyReward* owner) {
    status_ = status;
    owner_ = owner;
    id_ = status ? status->id() : 0;
    const AchievementData* data =
        status ? AchievementDataMgr::instance().getAchievementDataWithID(status->id()) : nullptr;
    if (!data) {
        engine::logDebug("AchievementCell: no achievement %d", id_);
        showEmpty();
        return;
    }
    buildNodes();
    fill(*data);
}

// Places the currency first and the item to its right. If addNumView returns 80, the item starts
// at x = 10 + 80 + 10 = 100; without a currency it starts at 20, since the gap is added all the
// same. A type or id below 1 means there is no such reward.
void AchievementCell::refreshRewardView(const AchievementData& data) {
    rewardNode_->removeAllChildren();
    engine::Point at = kRewardStart;
    if (data.rewardCurrencyType >= 1) {
        at.x += CCBPopupDailyReward::addNumView(at, rewardNode_.get(),
                                                CCBPopupDailyReward::getCurrencyIconBy(data.rewardCurrencyType),
                                                data.rewardCurrencyValue);
    }
    if (data.rewardItemId >= 1) {
        at.x += kRewardGap;
        const ItemDataMgr& items = ItemDataMgr::instance();
        CCBPopupDailyReward::addItemView(at, rewardNode_.get(), items.getItemIconFile(data.rewardItemId),
                                         items.getBagIconBgFile(data.rewardItemId, false), data.rewardItemCount, true,
                                         data.rewardItemId, owner_.get());
    }
}

bool AchievementCell::getRewardBy() {
    // Only a finished achievement sends a request; true means that it was sent, not that the
    // reward was granted.
    if (!status_ || status_->status() != kFinished) return false;
    ViewHelper::startLoading();
    Network::instance()->requestAchievementReward(status_->id());
    return true;
}

void AchievementCell::setSelectedStatus(bool selected) {
    if (light_) light_->setVisible(selected);
}

bool AchievementCell::isSelected() const { return light_ && light_->isVisible(); }

// Only direct children that are buttons are changed. refreshRewardView makes new children, so this
// has to run again after each refill.
void AchievementCell::updateRewardBtnPriority() {
    if (!rewardNode_) return;
    for (const auto& child : rewardNode_->getChildren())
        if (auto* button = dynamic_cast<engine::Button*>(child.get())) button->setTouchPriority(kRewardButtonPriority);
}

std::string AchievementCell::descReplacement(const std::string& text, const pb::PbAchievementStatus& status,
                                             const AchievementData& data) {
    std::string out = text;
    std::string city, chapter, monster;
    const ChapterMgr& chapters = ChapterMgr::instance();
    // The kind decides what a field means: targetId is a city for kinds 50, 51, 60 and 61, a
    // monster for 80 and a plain number for 140. With a count of 3 and a value6 of 10,
    // "(#nowdata/#value)" becomes "(3/10)". Unlisted kinds keep their text.
    switch (data.kind) {
        case 10:
        case 11:
        case 12:
        case 40:
        case 70:
        case 71:
        case 72:
        case 73:
        case 90:
        case 100:
        case 110:
        case 120:
        case 130:
            replaceAll(out, "#nowdata", number(status.count()));
            replaceAll(out, "#value", number(data.value6));
            break;
        case 50:
        case 51:
        case 60:
        case 61:
            city = chapters.getCityName(data.targetId);
            replaceAll(out, "#local", city);
            break;
        case 80:
            city = chapters.getCityName(data.value7);
            chapter = chapters.getChapterName(data.sectionId);
            monster = MonsterDataMgr::instance().getMonsterName(data.targetId);
            replaceAll(out, "#local", city);
            replaceAll(out, "#section", chapter);
            replaceAll(out, "#target", monster);
            replaceAll(out, "#nowdata", number(status.count()));
            replaceAll(out, "#value", number(data.value6));
            // A monster named in the chapter title is not highlighted by itself: with "Wolf Den"
            // and "Wolf", the second colouring would cut into the coloured chapter name. The text
            // already has the name, so clearing it here changes only the highlights.
            if (!monster.empty() && chapter.find(monster) != std::string::npos) monster.clear();
            break;
        case 140:
            replaceAll(out, "#nowdata", number(status.count()));
            replaceAll(out, "#value", number(data.value6));
            replaceAll(out, "#target", number(data.targetId));
            break;
        case 150:
            city = chapters.getCityName(data.value7);
            chapter = chapters.getChapterName(data.sectionId);
            replaceAll(out, "#local", city);
            replaceAll(out, "#section", chapter);
            break;
        default:
            break;
    }
    // A count over a target, in plain or full-width parentheses.
    static const Poco::RegularExpression progress(R"(\(\d+/\d+\)|（\d+/\d+）)", Poco::RegularExpression::RE_UTF8);
    std::vector<std::string> highlights;
    // Only the first count is collected, and before any colouring, so the pattern runs on plain
    // text. Offset and length are in bytes, as substr needs, though the full-width parentheses
    // take several bytes each.
    if (Poco::RegularExpression::Match match; progress.match(out, 0, match) > 0 && match.offset != std::string::npos)
        highlights.push_back(out.substr(match.offset, match.length));
    for (const std::string& name : {city, chapter, monster})
        if (!name.empty()) highlights.push_back(name);
    // Each highlight is coloured wherever it occurs, since replaceAll goes through the whole text.
    for (const std::string& highlight : highlights)
        replaceAll(out, highlight, GameCommon::createColorString(highlight, kRed));
    return out;
}
