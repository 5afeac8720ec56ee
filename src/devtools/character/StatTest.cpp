/*
 * Shows the fight result widgets with sample data that stands in for a finished battle. The
 * constructor fills the shared singletons (character, monster and chapter tables, world
 * statistics, roster) and builds one fight message, which the scene owns and the result view
 * reads. The menu entries then show single widgets in the display area or leave for the whole
 * result scene. The singletons keep the sample values after this scene is gone.
 */
#include "devtools/character/StatTest.h"

#include <array>

#include "app/scene/SceneMgr.h"
#include "battle/world/World.h"
#include "ccb/stat/CCBStatItem.h"
#include "ccb/stat/CCBStatNum.h"
#include "ccb/stat/CCBStatPlayer.h"
#include "ccb/stat/CCBStatView.h"
#include "ccb/stat/StatScene.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "protocol/FightProto.pb.h"
#include "protocol/UserProto.pb.h"

namespace {

// Every roster character of the sample: unlocked at level 1 with 10 of 100 exp.
constexpr int kRosterLevel = 1;
constexpr int kRosterExp = 10;
constexpr int kRosterNextExp = 100;

// The sample fight's rewards, and each character's exp after it.
constexpr int kFightExp = 1000, kFightCoin = 2000, kFightLife = 1, kFightGem = 3000, kFightGrade = 2;
// These are copied one by one into the fight message in prepareSampleData.
constexpr int kFightStatus = 1, kFightCoinAdded = 1, kFightHonor = 20;
constexpr int kCharacterExp = 70, kCharacterNextExp = 200, kCharacterLevel = 2;

// The exp panel's sample: character 2 at level 20 with 70 of 100 exp, 100 gained.
constexpr int kPanelCharacter = 2, kPanelExp = 70, kPanelNextExp = 100, kPanelLevel = 20, kPanelGained = 100;
constexpr engine::Point kPanelAt{300, 0};

// The three reward numbers: style, number, and a place (none keeps where the screen file puts it).
struct SampleNumber {
    int style;
    int number;
    // False leaves the position untouched, and the point in the same row is then ignored. A flag
    // is needed because (0, 0) is a valid place too.
    bool moved;
    engine::Point at;
};
constexpr std::array<SampleNumber, 3> kSampleNumbers{{
    {0, 8888, false, {}},
    {1, 2, true, {0, 200}},
    {3, 100, true, {0, 400}},
}};

constexpr std::array<TestEntry<StatTest>, 5> kEntries{{
    {"testCCBStatNum", &StatTest::testCCBStatNum},
    {"testCCBStatPlayer", &StatTest::testCCBStatPlayer},
    {"testCCBStatView", &StatTest::testCCBStatView},
    {"testCCBStatItem", &StatTest::testCCBStatItem},
    {"testToStatScene", &StatTest::testToStatScene},
}};

}  // namespace

StatTest::StatTest() { prepareSampleData(); }

// Defined here, where the protocol headers are included, so that the fight message is a complete
// type when its owner deletes it.
StatTest::~StatTest() = default;

// Empty on purpose of the override: the base scene's frame work does not run while this scene is
// up, and draw() below likewise leaves out the base drawing.
void StatTest::update(float) {}

void StatTest::draw() {}

void StatTest::prepareSampleData() {
    // Drops an earlier message first. Until the new one is stored at the end, fightItem_ is null,
    // so a half-filled message cannot be seen.
    fightItem_.reset();
    CharacterInfoDataMgr::instance().loadDataFromFile();
    MonsterDataMgr::instance().loadMonsterDataFromFile();
    ChapterMgr& chapters = ChapterMgr::instance();
    chapters.loadChapterDataFromFile();
    chapters.setCurChapterOnly(kSampleChapter);
    // Written straight into the world's statistics, as no battle has run to count the time.
    World::instance()->stats().playTime = kSampleFightSeconds;

    PlayerInfoMgr* roster = PlayerInfoMgr::instance();
    // The roster is created and given its defaults before the loop, which then overwrites the
    // level, the exp and the lock state. In the other order the defaults would replace the sample.
    roster->createNewPlayerInfo();
    roster->initDefaultInfoForlockedPlayer();
    for (int job = 0; job < kRosterJobs; ++job) {
        PlayerInfo* info = roster->getPlayerInfo(job);
        // A job without a roster entry is skipped, and the rest are still filled.
        if (!info) continue;
        info->unlocked = true;
        info->level = kRosterLevel;
        info->exp = kRosterExp;
        info->nextLevelReqExp = kRosterNextExp;
    }

    auto fight = std::make_unique<pb::FightItem>();
    fight->set_exp(kFightExp);
    fight->set_coin(kFightCoin);
    fight->set_life(kFightLife);
    fight->set_gem(kFightGem);
    fight->set_grade(kFightGrade);
    fight->set_status(kFightStatus);
    fight->set_coinadded(kFightCoinAdded);
    fight->set_honor(kFightHonor);
    pb::PlayerCharacterStatus* status = fight->mutable_characterstatus();
    // One entry for each job, with ids from 0 to kRosterJobs - 1, matching the roster loop above.
    // They stand at level 2 with 70 of 200 exp, against level 1 with 10 of 100 in the roster, so
    // before and after differ.
    for (int i = 0; i < kRosterJobs; ++i) {
        pb::PlayerCharacterInfo* info = status->add_infos();
        info->set_characherid(i);
        info->set_exp(kCharacterExp);
        info->set_nextlevelreqexp(kCharacterNextExp);
        info->set_level(kCharacterLevel);
    }
    // Ownership passes to the scene, which keeps the message for every later pick of
    // testCCBStatView.
    fightItem_ = std::move(fight);
}

void StatTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<StatTest>(kEntries, names); }

void StatTest::subTestSelected(const char* name) { runEntry<StatTest>(*this, kEntries, name); }

void StatTest::testCCBStatNum() {
    for (const SampleNumber& sample : kSampleNumbers) {
        engine::Ref<CCBStatNum> number = CCBStatNum::createView();
        if (!number) return;
        // The style is set before the number, so setNum works on a widget that already has its
        // type.
        number->setType(sample.style, 0, 0);
        number->setNum(sample.number);
        if (sample.moved) number->setPosition(sample.at);
        placeInDisplay(*this, number);
    }
}

void StatTest::testCCBStatPlayer() {
    engine::Ref<CCBStatPlayer> panel = CCBStatPlayer::createView();
    if (!panel) return;
    pb::PlayerCharacterInfo info;
    info.set_characherid(kPanelCharacter);
    info.set_exp(kPanelExp);
    info.set_nextlevelreqexp(kPanelNextExp);
    info.set_level(kPanelLevel);
    // The message is a local, filled completely before the panel gets it.
    panel->setInfo(info, kPanelGained);
    panel->setPosition(kPanelAt);
    placeInDisplay(*this, panel);
}

void StatTest::testCCBStatView() {
    // The view gets a plain pointer, and the scene stays the owner of the message.
    if (CCBStatView* view = placeInDisplay(*this, CCBStatView::createView())) view->refreshViewBy(fightItem_.get());
}

void StatTest::testCCBStatItem() { placeInDisplay(*this, CCBStatItem::createView()); }

void StatTest::testToStatScene() {
    // Leaves this scene for the result scene, which gets no argument and so depends on what
    // prepareSampleData put into the singletons. If it cannot be made, the menu stays.
    if (engine::Ref<StatScene> result = StatScene::create()) SceneMgr::instance()->gotoScene(result.get());
}
