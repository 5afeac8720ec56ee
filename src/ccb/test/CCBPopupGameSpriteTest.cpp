/*
 * Shows one model sprite at a time and drives it from buttons and a number box. init loads the
 * data tables, onLoadCompleted builds the box and the job table, and from then on both nextSprite
 * and loadByNumber set fileName_ and end in refresh, which drops the old sprite and makes a new
 * one. The playback buttons act on that sprite_, the debug buttons flip switches shared by all
 * sprites, and update advances the sprite and writes its state into two labels. Handlers check
 * sprite_ because none exists before the first refresh.
 */
#include "ccb/test/CCBPopupGameSpriteTest.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "app/text/TextFormat.h"
#include "app/util/StringUtil.h"
#include "battle/unit/ModelSprite.h"
#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "text/Label.h"
#include "ui/screen/CCBInitHelper.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kSpriteExtension = ".spr";
constexpr int kAllParts =
    MonsterItemDataMgr::PART_WEAPON | MonsterItemDataMgr::PART_HELMET | MonsterItemDataMgr::PART_ARMOR;
constexpr int kPlainForm = 0;
// Written for both mount values in the label when there is no direction point, giving
// "mount:{-1,-1}".
constexpr int kNoPoint = -1;

// The file-name prefix of each range of typed numbers.
struct NumberRange {
    int from, to;
    const char* prefix;
};
// Both ends are inclusive and the ranges do not overlap, so at most one prefix fits: 7000 is
// "att_" and 7001 is "col_". Numbers in the gaps, such as 8001 to 10000, get no prefix.
constexpr std::array<NumberRange, 4> kRanges{{
    {1000, 7000, "att_"},
    {7001, 8000, "col_"},
    {10001, 20000, "npc_"},
    {20001, 40000, "eff_"},
}};

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

CCBPopupGameSpriteTest::CCBPopupGameSpriteTest() = default;
CCBPopupGameSpriteTest::~CCBPopupGameSpriteTest() = default;

void CCBPopupGameSpriteTest::bind(engine::ScreenBindings& b) {
    b.optional("spriteCenter", spriteCenter);
    b.member("spriteName", spriteName);
    b.optional("edit", edit);
    b.member("text1", text1);
    b.member("text2", text2);
    b.optional("text3", text3);
    b.handler("nextSprite", &CCBPopupGameSpriteTest::nextSprite);
    b.handler("nextAni", &CCBPopupGameSpriteTest::nextAni);
    b.handler("play", &CCBPopupGameSpriteTest::play);
    b.handler("pause", &CCBPopupGameSpriteTest::pause);
    b.handler("stop", &CCBPopupGameSpriteTest::stop);
    b.handler("playOnce", &CCBPopupGameSpriteTest::playOnce);
    b.handler("next", &CCBPopupGameSpriteTest::next);
    b.handler("bound", &CCBPopupGameSpriteTest::bound);
    b.handler("coll", &CCBPopupGameSpriteTest::coll);
    b.handler("spot", &CCBPopupGameSpriteTest::spot);
    b.handler("makeQuality", &CCBPopupGameSpriteTest::makeQuality);
}

bool CCBPopupGameSpriteTest::init() {
    if (!CCBBasePopup::init()) return false;
    // rebuildJobs reads the character table loaded here, and makeQuality the monster item table.
    CharacterInfoDataMgr::instance().loadDataFromFile();
    ItemDataMgr::instance().loadFromFile();
    MonsterDataMgr::instance().loadMonsterDataFromFile();
    MonsterItemDataMgr::instance().loadFromFile();
    Sprite::setDrawDirPoint(true);
    return true;
}

void CCBPopupGameSpriteTest::onLoadCompleted() {
    CCBInitHelper& glue = CCBInitHelper::instance();
    glue.setCCBClassName("CCBPopupGameSpriteTest");
    glue.printCCBMemberVar();
    glue.printCCBSelector();
    glue.clear();
    if (edit) {
        engine::Ref<engine::EditBox> box = ViewHelper::createEditBox("", kEditTextSize, edit->getContentSize());
        if (box) {
            edit->addChild(box.get());
            box->setName(kEditBoxName);
            box->setFontColor(kBoxTextColor);
            box->setDelegate(this);
            box->setInputMode(engine::EditBoxInputMode::Numeric);
            editBox_ = box.get();
        }
    }
    rebuildJobs();
}

void CCBPopupGameSpriteTest::rebuildJobs() {
    jobs_.clear();
    // A job that occurs twice keeps the file of its later entry.
    for (const CharacterInfo& info : CharacterInfoDataMgr::instance().getAllCharacterInfo()) {
        engine::log("add sprid= %s, jobId=%d", info.mSpriteFile.c_str(), info.mJobId);
        jobs_[info.mJobId] = info.mSpriteFile;
    }
    // Only the file is taken, not the job: job_ and position_ stay as they were, so after the
    // first build nextSprite goes on to the second job.
    if (!jobs_.empty()) fileName_ = jobs_.begin()->second;
    refreshByFile();
}

// Replaces the shown sprite by a new one, made from job_ or from fileName_. In the job case
// fileName_ is only shown and compared, so the caller must have set both from the same table
// entry.
void CCBPopupGameSpriteTest::refresh(bool byJob) {
    if (sprite_) removeChild(sprite_.get());
    sprite_ = ModelSprite::create();
    // The member itself is extended, so the label, getFileName and the search in makeQuality all
    // see the name with ".spr".
    if (!endsWith(fileName_, kSpriteExtension)) fileName_ += kSpriteExtension;
    engine::log("spiteid=%s", fileName_.c_str());
    if (byJob)
        sprite_->initWithJob(job_, kPlainForm, kJobQuality);
    else
        sprite_->initWithFile(fileName_);
    const engine::Size size = getContentSize();
    sprite_->setPosition(size.width / 2, size.height / 2 - kBelowCentre);
    addChild(sprite_.get());
    spriteName->setString(fileName_);
}

// An empty job table has nothing to page through.
void CCBPopupGameSpriteTest::nextSprite(engine::Button*, unsigned) {
    if (jobs_.empty()) return;
    // Wraps after the last job: with 3 jobs the positions run 1, 2, 0. The map has no index, so
    // the entry is reached by stepping from begin, in rising job order.
    position_ = (position_ + 1) % jobs_.size();
    const auto entry = std::next(jobs_.begin(), static_cast<std::ptrdiff_t>(position_));
    job_ = entry->first;
    fileName_ = entry->second;
    refreshByJob();
}

void CCBPopupGameSpriteTest::nextAni(engine::Button*, unsigned) {
    if (sprite_) sprite_->nextAvailableAnimation();
}

void CCBPopupGameSpriteTest::play(engine::Button*, unsigned) {
    if (sprite_) sprite_->setState(Sprite::State::kPlaying);
}

void CCBPopupGameSpriteTest::pause(engine::Button*, unsigned) {
    if (sprite_) sprite_->setState(Sprite::State::kHolding);
}

void CCBPopupGameSpriteTest::stop(engine::Button*, unsigned) {
    if (sprite_) sprite_->setState(Sprite::State::kStopped);
}

void CCBPopupGameSpriteTest::playOnce(engine::Button*, unsigned) {
    if (!sprite_) return;
    // The count is set between stopping and starting, so that it is in place when play begins.
    sprite_->setState(Sprite::State::kStopped);
    sprite_->setPlayCount(1);
    sprite_->setState(Sprite::State::kPlaying);
}

void CCBPopupGameSpriteTest::next(engine::Button*, unsigned) {
    if (sprite_) sprite_->nextFrame();
}

void CCBPopupGameSpriteTest::bound(engine::Button*, unsigned) {
    Sprite::setDrawBoundingBox(!Sprite::getDrawBoundingBox());
}

void CCBPopupGameSpriteTest::coll(engine::Button*, unsigned) {
    Sprite::setDrawCollisionBox(!Sprite::getDrawCollisionBox());
}

void CCBPopupGameSpriteTest::spot(engine::Button*, unsigned) { Sprite::setDrawHotSpot(!Sprite::getDrawHotSpot()); }

void CCBPopupGameSpriteTest::makeQuality(engine::Button* sender, unsigned) {
    if (!sender) return;
    const int quality = sender->getTag();
    engine::log("===== quality=%d", quality);
    // The icon lookup needs a job id, which is found from the file shown; if several jobs share
    // the file, the lowest one wins. A file of no job leaves the sprite as it is.
    const auto entry =
        std::find_if(jobs_.begin(), jobs_.end(), [&](const auto& job) { return job.second == fileName_; });
    if (entry == jobs_.end() || !sprite_) return;
    Icon icon;
    if (MonsterItemDataMgr::instance().getIconBy(entry->first, kPlainForm, kAllParts, quality, icon) ==
        MonsterItemDataMgr::RESULT_OK)
        sprite_->updateSprite(icon);
}

// For example 10500 gives "npc_10500.spr" and 500 gives "500.spr".
std::string CCBPopupGameSpriteTest::fileForNumber(int number) {
    const char* prefix = "";
    for (const NumberRange& range : kRanges) {
        if (number >= range.from && number <= range.to) prefix = range.prefix;
    }
    return prefix + std::to_string(number) + kSpriteExtension;
}

void CCBPopupGameSpriteTest::loadByNumber(const std::string& text) {
    engine::log("editbox=%s", text.c_str());
    // An empty box keeps the present sprite.
    if (text.empty()) return;
    fileName_ = fileForNumber(StringUtil::intValue(text.c_str(), kNoNumber));
    refreshByFile();
}

void CCBPopupGameSpriteTest::editBoxReturn(engine::EditBox* box) {
    if (box) loadByNumber(box->getText());
}

void CCBPopupGameSpriteTest::update(float dt) {
    CCBBasePopup::update(dt);
    if (!sprite_) return;
    sprite_->update(dt);
    // Only the first direction point is shown, and the count is checked before index 0 is asked
    // for.
    const DirectedPosition* point =
        sprite_->getCurrentDirPointCount() > 0 ? sprite_->getCurrentDirPointByIndex(0) : nullptr;
    const long long type = point ? point->type : kNoPoint;
    const long long value = point ? point->value : kNoPoint;
    text1->setString(TextFormat::format("ani:%d / max:%d /mount:{%d,%d}",
                                        {sprite_->getCurrentAnimationID(), sprite_->getAniamtionCount(), type, value}));
    text2->setString(
        TextFormat::format("frame:%d / max:%d", {sprite_->getCurrentFrameIndex(), sprite_->getCurrentFrameCount()}));
}
