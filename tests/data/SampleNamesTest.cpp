#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/file/FileUtil.h"
#include "app/sound/GameMusic.h"
#include "app/sound/GameSound.h"
#include "app/sound/SoundManager.h"
#include "battle/BattleFixture.h"
#include "battle/map/MapData.h"
#include "battle/unit/DodgeMgr.h"
#include "battle/world/World.h"
#include "ccb/chapter/CCBChapterButton.h"
#include "ccb/chapter/CCBPopupChapterInfo.h"
#include "data/battle/AttDataMgr.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "data/skill/SkillDataMgr.h"
#include "data/table/TableRow.h"
#include "data/unlock/UnlockReqMgr.h"
#include "handlers/BattleHandlers.h"
#include "ui/sprite/SpriteData.h"
#include "world/GameState.h"
#include "world/SamplePlayer.h"

// Every name that the sample's tables give, or that the game builds from their values, is shipped by the builder:
// each missing one is named with the row that refers to it.
namespace {

using Missing = std::vector<std::string>;

bool inArtArchive(const std::string& name) {
    RandomReaderMgr& archives = RandomReaderMgr::instance();
    return archives.artReader().isExistFile(archives.getFileName(name.c_str()).c_str());
}

bool inAssets(const std::string& name) {
    return std::filesystem::is_regular_file(std::filesystem::path(VELTRANE_SAMPLE_ASSETS) / name);
}

class DataSampleNames : public ::testing::Test {
protected:
    void SetUp() override {
        battletest::useSampleBattleData();
        // The sound registries hold paths in the writable root's sound folder.
        FileUtil::setWritableRootSource([this] { return root_.path(); });
    }
    void TearDown() override {
        SoundManager::instance()->clear();
        GameSound::instance()->releaseConfigData();
        GameSound::instance()->releaseVoiceData();
        GameMusic::instance()->releaseConfigData();
        FileUtil::setWritableRootSource({});
    }

    TempDir root_;
};

// The chapter select shows a boss section's boss by its stage map picture, and the section's information its
// monsters' cards; a boss without a picture left Sunken Crypt's place blank.
TEST_F(DataSampleNames, EveryChapterShowsItsBossAndTheCardsOfItsMonsters) {
    const ChapterMgr& chapters = ChapterMgr::instance();
    Missing missing;
    for (const auto& [id, chapter] : chapters.getAllChapters()) {
        const std::string where = chapter.mChapterName + " (chapter " + std::to_string(id) + ")";
        if (chapter.mBossId > 0 && !inAssets(CCBChapterButton::bossPicture(chapter.mBossId)))
            missing.push_back(CCBChapterButton::bossPicture(chapter.mBossId) + ": boss of " + where);
        for (int section = 0; section < chapters.getSubChapterCount(id); ++section) {
            for (const auto& [monsterId, count] : chapters.calculateMonstersInSpecificSubChapter(id, section)) {
                const MonsterData* monster = MonsterDataMgr::instance().getMonster(monsterId);
                if (!monster) {
                    missing.push_back("monster " + std::to_string(monsterId) + ": in the rounds of " + where);
                    continue;
                }
                const std::string card = CCBPopupChapterInfo::monsterCardPicture(monster->mAniId);
                if (!inArtArchive(card))
                    missing.push_back(card + ": card of " + monster->mName + " in the rounds of " + where);
            }
        }
    }
    EXPECT_EQ(missing, Missing{});
}

// The sound files that the three sound tables name: an animation's or a voice's effect "<key>.m4a", a music
// "m<id>.m4a"; and the interface effects 1000 to 1011, which the start-up load registers without a table.
TEST_F(DataSampleNames, EverySoundTheSoundTablesNameIsShipped) {
    struct Column {
        const char* table;
        std::size_t field;
        const char* prefix;
    };
    const Column columns[] = {{"sound.csv", 2, ""}, {"voice.csv", 3, ""}, {"music.csv", 3, "m"}};
    Missing missing;
    for (const Column& column : columns) {
        const auto rows = RandomReaderMgr::instance().readTable2DArray(column.table, 1);
        EXPECT_FALSE(rows.empty()) << column.table;
        for (const auto& row : rows) {
            if (row.size() <= column.field) continue;
            const std::string file = column.prefix + row[column.field] + ".m4a";
            if (!inArtArchive(file)) missing.push_back(file + ": " + column.table + " row " + row[0]);
        }
    }
    for (int key = 1000; key <= 1011; ++key)
        if (!inArtArchive(std::to_string(key) + ".m4a")) missing.push_back(std::to_string(key) + ".m4a: interface");
    EXPECT_EQ(missing, Missing{});
}

// The keys by which the game's scenes look up their music (a town by its city id, a fight by its map's tile style),
// and its screens the short jingles they play as effects. A jingle's id must be an effect that the start-up load
// registers, or the play only logs its error.
TEST_F(DataSampleNames, EveryMusicAndJingleTheScreensLookUpIsRegisteredAndShipped) {
    struct LookUp {
        int key;
        std::string who;
        bool jingle;
    };
    std::vector<LookUp> lookUps = {
        {1001, "the title", false},
        {1003, "the battle's end", false},
        {2024, "the opening story", false},
        {2002, "the bag's restore", true},
        {2003, "a hero's unlock", true},
        {2004, "the town's donation", true},
        {2005, "a union friend's greeting", true},
        {2006, "the online reward's refresh", true},
        {2007, "a skill's upgrade", true},
        {2008, "a pet's sacrifice", true},
        {2009, "a pet equipped", true},
        {2010, "pets merged", true},
        {2011, "the eggs smashed", true},
        {2012, "a pet card dealt", true},
        {2013, "the worship tower's building", true},
        {2016, "the warehouse's upgrade", true},
        {2017, "the quartermaster's upgrade", true},
        {2018, "the training house's upgrade", true},
        {2019, "the beast house's upgrade", true},
        {2020, "the tower's and the fortress's upgrade", true},
        {2021, "the hall's upgrade", true},
        {2022, "the check-in hall's upgrade", true},
        {2024, "a team slot's unlock", true},
    };
    for (const auto& row : RandomReaderMgr::instance().readTable2DArray("world.csv", 1))
        lookUps.push_back({std::atoi(row[0].c_str()), "the town of city " + row[0], false});
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(VELTRANE_SAMPLE_CONTENT) / "maps")) {
        const std::string file = entry.path().stem().string() + ".m2";
        if (engine::Ref<MapData> map = MapData::loadMapDataFromFile(file, false))
            lookUps.push_back({map->getStyle(), "a fight on " + file, false});
    }
    GameMusic::instance()->loadMusicConfig();
    GameMusic::instance()->loadMusic();
    GameSound::instance()->loadSoundConfig();
    GameSound::instance()->loadUISound();
    GameSound::instance()->loadVoices();
    const SoundManager& sounds = *SoundManager::instance();
    Missing missing;
    for (const LookUp& lookUp : lookUps) {
        const std::string where = std::to_string(lookUp.key) + " (" + lookUp.who + ")";
        const int id = GameMusic::instance()->getMusicIDBy(lookUp.key);
        if (id < 0) {
            missing.push_back("no music.csv row for " + where);
            continue;
        }
        const bool registered = lookUp.jingle ? sounds.hasSound(id) : sounds.hasMusic(id);
        const std::string path = lookUp.jingle ? sounds.soundPath(id) : sounds.musicPath(id);
        if (!registered)
            missing.push_back(std::string(lookUp.jingle ? "effect " : "music ") + std::to_string(id) +
                              " not registered, for " + where);
        else if (!inArtArchive(std::filesystem::path(path).filename().string()))
            missing.push_back(path + ": for " + where);
    }
    EXPECT_EQ(missing, Missing{});
}

// The figures of the monster and character tables and the flights and hits of the attack table: each sprite file is
// in the art archive, and so is every fragment file its slots name.
TEST_F(DataSampleNames, EveryFigureAndAttackOfTheTablesHasItsSpriteAndItsFragments) {
    std::vector<std::pair<std::string, std::string>> sprites;  // file, who names it
    for (const auto& [id, monster] : MonsterDataMgr::instance().getMonsterMap())
        sprites.emplace_back("npc_" + std::to_string(monster->mAniId) + ".spr", "monster " + std::to_string(id));
    for (const CharacterInfo& character : CharacterInfoDataMgr::instance().getAllCharacterInfo())
        sprites.emplace_back(character.mSpriteFile, "character " + std::to_string(character.mId));
    for (const auto& row : RandomReaderMgr::instance().readTable2DArray("attack.csv", 1)) {
        const AttProp* attack = AttDataMgr::instance().getAttProp(std::atoi(row[0].c_str()));
        if (!attack) continue;
        const std::string who = "attack " + row[0];
        for (int aniId : {attack->mAttAniID, attack->mAttAniID2})
            if (aniId > 0) sprites.emplace_back("att_" + std::to_string(aniId) + ".spr", who);
        for (int aniId : {attack->mCollAniID, attack->mCollAniID2})
            if (aniId > 0) sprites.emplace_back("col_" + std::to_string(aniId) + ".spr", who);
    }
    ASSERT_GT(sprites.size(), 20u);
    Missing missing;
    for (const auto& [file, who] : sprites) {
        if (!inArtArchive(file)) {
            missing.push_back(file + ": figure of " + who);
            continue;
        }
        auto data = engine::make<SpriteData>();
        ASSERT_TRUE(data->initWithFile(file)) << file;
        for (int slot = 0; slot < data->getSlotCount(); ++slot) {
            const int fragment = data->getFragmentID(slot);
            if (fragment < 0 || fragment == SpriteData::DEFAULT_EMPTY_FR_ID) continue;
            const std::string name = SpriteData::getFragmentFullPathByID(fragment);
            if (!inArtArchive(name)) missing.push_back(name + ": slot " + std::to_string(slot) + " of " + file);
        }
    }
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    EXPECT_EQ(missing, Missing{});
}

// Every map of the sample is in the table archive. A fight's map shows its far picture, its middle picture unless it
// names none (-1), its tile sheet and the middle-layer pictures its cells place; a chapter select's strip only its far
// picture and middle layer; a classic battle's board is a grid of places whose picture its table row names.
TEST_F(DataSampleNames, EveryMapHasItsPictures) {
    const std::filesystem::path maps = std::filesystem::path(VELTRANE_SAMPLE_CONTENT) / "maps";
    const auto startsWith = [](const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; };
    Missing missing;
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(maps)) {
        const std::string file = entry.path().stem().string() + ".m2";
        engine::Ref<MapData> map = MapData::loadMapDataFromFile(file, false);
        if (!map) {
            missing.push_back(file + ": not in the table archive");
            continue;
        }
        ++read;
        if (startsWith(file, "classic_")) continue;
        std::vector<std::string> pictures = {std::to_string(map->getBackground()) + "_bg1.png"};
        if (!startsWith(file, "chapter_")) {
            if (map->getMiddle() != -1) pictures.push_back(std::to_string(map->getMiddle()) + "_bg2.png");
            pictures.push_back(std::to_string(map->getStyle()) + "_grid.plist");
            pictures.push_back(std::to_string(map->getStyle()) + "_grid.png");
        }
        const TileSetData& tiles = map->getTileSet();
        for (const TileFragment& fragment : tiles.fragments) {
            const bool placed = std::any_of(tiles.cells.begin(), tiles.cells.end(), [&](const TileData& cell) {
                return cell.fragmentId == fragment.fragmentId;
            });
            if (placed && startsWith(fragment.fragmentName, "middle_"))
                pictures.push_back(fragment.fragmentName + ".png");
        }
        for (const std::string& picture : pictures)
            if (!inArtArchive(picture)) missing.push_back(picture + ": of " + file);
    }
    EXPECT_GE(read, 5);
    EXPECT_EQ(missing, Missing{});
}

// What a closed system tells the player: the kind of its rule and the currencies of its price, for every row of the
// unlock table.
TEST_F(DataSampleNames, EveryUnlockRuleSpeaksWithTextsOfTheStrings) {
    datatest::SampleStrings strings;
    datatest::LogCapture log;
    const auto rows = RandomReaderMgr::instance().readTable2DArray("unlock.csv", 1);
    ASSERT_FALSE(rows.empty());
    UnlockReqMgr::instance().loadFromFile();
    for (const auto& row : rows) {
        const UnlockReqData rule = UnlockReqData::fromRow(TableRow(row));
        UnlockReqMgr::instance().getUnlockHint(rule.system, rule.unlockSite);
        UnlockReqMgr::getUnlockDes(&rule);
    }
    EXPECT_EQ(log.count("[Missing text]"), 0);
}

// The stand-in's chapter fight names each monster of the chapter's rounds beside the team, so that the fight loads
// their attacks' sounds.
TEST_F(DataSampleNames, EveryChapterFightNamesTheMonstersOfItsRounds) {
    standin::world::Role role;
    role.characters = standin::world::startingCharacters();
    const ChapterMgr& chapters = ChapterMgr::instance();
    int fought = 0;
    for (const auto& [id, chapter] : chapters.getAllChapters()) {
        const auto fight = standin::openChapterFight(role, id, {}, {}, standin::FightKind::Campaign);
        if (!fight) continue;
        ++fought;
        std::set<int> named, expected;
        for (const auto& pair : fight->monsterdatas()) named.insert(static_cast<int>(pair.monsterid2()));
        for (int section = 0; section < chapters.getSubChapterCount(id); ++section)
            for (const auto& [monsterId, count] : chapters.calculateMonstersInSpecificSubChapter(id, section))
                expected.insert(monsterId);
        EXPECT_EQ(named, expected) << chapter.mChapterName << " (chapter " << id << ")";
    }
    EXPECT_GE(fought, 9);
}

// A chapter fight's loading preloads the sounds of the attacks that its heroes and monsters strike with: their skill's
// and their weapon's, so that no strike plays a sound that was never registered.
TEST_F(DataSampleNames, EveryStrikeOfAChapterFightHasItsSoundPreloaded) {
    GameSound::instance()->loadSoundConfig();
    standin::world::Role role;
    role.characters = standin::world::startingCharacters();
    Missing missing;
    for (const auto& [id, chapter] : ChapterMgr::instance().getAllChapters()) {
        const auto fight = standin::openChapterFight(role, id, {}, {}, standin::FightKind::Campaign);
        if (!fight) continue;
        SoundManager::instance()->clear();
        DodgeMgr::instance().parseFromArray(&*fight);
        World::instance()->initSubChapterSound();
        std::set<int> units;
        for (const auto& pair : fight->monsterdatas())
            units.insert({static_cast<int>(pair.monsterid1()), static_cast<int>(pair.monsterid2())});
        for (int unit : units) {
            const MonsterData* row = MonsterDataMgr::instance().getMonster(unit);
            if (!row) continue;
            std::vector<int> attacks;
            if (const SkillData* skill = SkillDataMgr::instance().getSkillData(row->mSkill))
                attacks.insert(attacks.end(), {skill->mAttAniID1, skill->mAttAniID2});
            if (const MonsterItemSection* weapon = MonsterItemDataMgr::instance().getMonsterItemBy(row->mWeapon, unit))
                attacks.insert(attacks.end(),
                               {weapon->getAttAniID1(), weapon->getAttAniID2(), weapon->getPowerAttAniID()});
            for (int attackId : attacks) {
                const AttProp* attack = AttDataMgr::instance().getAttProp(attackId);
                if (!attack) continue;
                for (int aniId : {attack->mAttAniID, attack->mAttAniID2, attack->mCollAniID, attack->mCollAniID2}) {
                    const int sound = GameSound::instance()->getSoundIDByAniID(aniId);
                    if (sound > 0 && !SoundManager::instance()->hasSound(sound))
                        missing.push_back(std::to_string(sound) + ": attack " + std::to_string(attackId) + " of " +
                                          std::to_string(unit) + " in chapter " + std::to_string(id));
                }
            }
        }
    }
    DodgeMgr::instance().clean();
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    EXPECT_EQ(missing, Missing{});
}

// A lost fight's cause, which the result reports, is one of four texts of the strings file.
TEST_F(DataSampleNames, EveryCauseOfALostFightHasItsText) {
    datatest::SampleStrings strings;
    datatest::LogCapture log;
    for (int type = 1; type <= 4; ++type) World::instance()->getFailDescByType(type);
    EXPECT_EQ(log.count("[Missing text]"), 0);
}

}  // namespace
