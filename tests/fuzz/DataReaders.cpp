/*
 * Feeds raw bytes to the readers of tables, formulas, property lists, JSON and localized strings,
 * and supplies seeds from literals and sample files. For tables, the first input byte picks a
 * loader, packTable puts the remaining bytes into the table archive, and the manager then loads
 * them by file name. The managers and the TileMap are shared by the whole process, so what they
 * hold outlasts one input unless it is cleared. A sample file that is absent only reduces the
 * number of seeds.
 */
#include <jansson.h>

#include <fstream>
#include <functional>
#include <string>

#include "app/archive/RandomReaderMgr.h"
#include "app/sound/GameMusic.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/util/CSVReader.h"
#include "app/util/MathParser.h"
#include "app/util/ZNDictMaker.h"
#include "app/util/ZNJsonHelper.h"
#include "battle/map/TileMap.h"
#include "data/battle/AttDataMgr.h"
#include "data/character/CharacterAidBufferMgr.h"
#include "data/character/CharacterFragmentDataMgr.h"
#include "data/character/CharacterGradeMgr.h"
#include "data/character/CharacterHitsDataMgr.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/character/ComboRewardDataMgr.h"
#include "data/character/TalismanDataMgr.h"
#include "data/classic/BattleDataMgr.h"
#include "data/drop/DropDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/item/ItemSetMgr.h"
#include "data/monster/MonsterCategoryMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "data/pet/PetCardDataMgr.h"
#include "data/reward/AchievementDataMgr.h"
#include "data/reward/AlchemyDataMgr.h"
#include "data/reward/DonateDataMgr.h"
#include "data/reward/LuckyBoxDataMgr.h"
#include "data/reward/RefreshDataMgr.h"
#include "data/skill/AssistantSkillDataMgr.h"
#include "data/skill/SkillDataMgr.h"
#include "data/skill/TeamSkillDataMgr.h"
#include "data/text/LoadingDataMgr.h"
#include "data/text/PostMessageDataMgr.h"
#include "data/text/TipsDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "data/vip/VIPDataMgr.h"
#include "data/world/CampaignDataMgr.h"
#include "data/world/UndeadTowerDataMgr.h"
#include "data/world/WorldMapPointMgr.h"
#include "entry/UserNameDataMgr.h"
#include "fuzz/ReaderTable.h"
#include "minigame/RunningsDataMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "player/DailyBuffMgr.h"
#include "player/mission/MissionMgr.h"
#include "player/union/UnionMgr.h"
#include "support/paths/SamplePaths.h"
#include "town/NpcMgr.h"

namespace readerfuzz {

namespace {

// A table file and the manager function the game loads it with; the first byte of an input picks one, the rest is
// the file, read from the table archive as the game reads it. The first thirteen keep their old numbers.
struct TableLoader {
    // The name serves twice: as the entry name in the table archive and as the file name below the
    // sample tables folder, so its spelling and case must fit both.
    const char* file;
    // The manager is fetched inside the function, so building the list creates no manager; each
    // comes into being when its table is first picked.
    std::function<void()> load;
};

// The position in the list is the number that selects a loader, so inserting or moving a row
// changes what stored inputs mean. One byte makes the choice, so rows beyond 256 could not be
// reached. Several rows share a loader, such as item.csv and itemUpdate.csv. They still differ,
// because the archive holds only the picked file while the loader runs.
const std::vector<TableLoader>& tableLoaders() {
    static const std::vector<TableLoader> loaders = {
        {"chapter.csv", [] { ChapterMgr::instance().loadChapterDataFromFile(); }},
        {"chapterMonster.csv", [] { ChapterMgr::instance().loadRoundDataFromFile(); }},
        {"monster.csv", [] { MonsterDataMgr::instance().loadMonsterDataFromFile(); }},
        {"item.csv", [] { ItemDataMgr::instance().loadFromFile(); }},
        {"itemValue.csv", [] { ItemDataMgr::instance().loadFromFile(); }},
        {"skill.csv", [] { SkillDataMgr::instance().loadSkillDataFromFile(); }},
        {"teamSkill.csv", [] { TeamSkillDataMgr::instance().loadDataFromFile(); }},
        {"VIP.csv", [] { VIPDataMgr::instance().loadFromFile(); }},
        {"itemSet.csv", [] { ItemSetMgr::instance().loadFromFile(); }},
        {"chapterDrop.csv", [] { DropDataMgr::instance().loadChapterDropDataFromFile(); }},
        {"unlock.csv", [] { UnlockReqMgr::instance().loadFromFile(); }},
        {"campaign_point.csv", [] { CampaignDataMgr::instance().loadFromFile(); }},
        {"PetChance.csv", [] { PetCardDataMgr::instance().loadFromFile(); }},
        {"Achievement.csv", [] { AchievementDataMgr::instance().loadFromFile(); }},
        {"BattleClassic.csv", [] { BattleDataMgr::instance().loadFromFile(); }},
        {"BattleClassicInfo.csv", [] { BattleDataMgr::instance().loadFromFile(); }},
        {"Buycoin_exp.csv", [] { AlchemyDataMgr::instance().loadFromFile(); }},
        {"CharacterHits.csv", [] { CharacterHitsDataMgr::instance().loadFromFile(); }},
        {"CharacterInfo.csv", [] { CharacterInfoDataMgr::instance().loadDataFromFile(); }},
        {"DailyBuff.csv", [] { DailyBuffMgr::instance()->loadFromFile(); }},
        {"Donate.csv", [] { DonateDataMgr::instance().loadFromFile(); }},
        {"Givename.csv", [] { UserNameDataMgr::instance().loadFromFile(); }},
        {"OPpetValue.csv", [] { MonsterDataMgr::instance().loadMonsterDataFromFile(); }},
        {"Refresh.csv", [] { RefreshDataMgr::instance().loadFromFile(); }},
        {"RunningsMission.csv", [] { RunningsDataMgr::instance()->loadFromFile(); }},
        {"RunningsMissionType.csv", [] { RunningsDataMgr::instance()->loadFromFile(); }},
        {"RunningsReward.csv", [] { RunningsDataMgr::instance()->loadFromFile(); }},
        {"Surname.csv", [] { UserNameDataMgr::instance().loadFromFile(); }},
        {"UndeadTowerValue.csv", [] { UndeadTowerDataMgr::instance().loadFromFile(); }},
        {"UndeadtowerCost.csv", [] { UndeadTowerDataMgr::instance().loadFromFile(); }},
        {"VipLimitData.csv", [] { VIPDataMgr::instance().loadFromFile(); }},
        {"attack.csv", [] { AttDataMgr::instance().loadFromFile(); }},
        {"campaign_section.csv", [] { CampaignDataMgr::instance().loadFromFile(); }},
        {"chapterPetSection.csv", [] { PetCardDataMgr::instance().loadFromFile(); }},
        {"characterAidBuffer.csv", [] { CharacterAidBufferMgr::instance().loadFromFile(); }},
        {"characterFragment.csv", [] { CharacterFragmentDataMgr::instance().loadFromFile(); }},
        {"characterGrade.csv", [] { CharacterGradeMgr::instance().loadFromFile(); }},
        {"comboHitReward.csv", [] { ComboRewardDataMgr::instance().loadFromFile(); }},
        {"dailyCatalogue.csv", [] { TipsDataMgr::instance().loadFromFile(); }},
        {"equQualityMap.csv", [] { ItemDataMgr::instance().loadFromFile(); }},
        {"itemAmulet.csv", [] { TalismanDataMgr::instance().loadFromFile(); }},
        {"itemJewelerySet.csv", [] { ItemSetMgr::instance().loadFromFile(); }},
        {"itemUpdate.csv", [] { ItemDataMgr::instance().loadFromFile(); }},
        {"loading.csv", [] { LoadingDataMgr::instance().loadFromFile(); }},
        {"loadingMessage.csv", [] { LoadingDataMgr::instance().loadMessage(); }},
        {"luckyBox.csv", [] { LuckyBoxDataMgr::instance().loadDataFromFile(); }},
        {"missionNameData.csv", [] { MissionMgr::instance()->loadMissionNameFromFile(); }},
        {"monsterCategory.csv", [] { MonsterCategoryMgr::instance().loadFromFile(); }},
        {"monsterCoeff.csv", [] { MonsterDataMgr::instance().loadMonsterDataFromFile(); }},
        {"monsterEvolution.csv", [] { PetCardDataMgr::instance().loadFromFile(); }},
        {"monsterItem.csv", [] { MonsterItemDataMgr::instance().loadFromFile(); }},
        {"monsterModel.csv", [] { MonsterDataMgr::instance().loadMonsterDataFromFile(); }},
        {"monsterPetLevel.csv", [] { PetCardDataMgr::instance().loadFromFile(); }},
        {"monsterRarity.csv", [] { PetCardDataMgr::instance().loadFromFile(); }},
        {"music.csv", [] { GameMusic::instance()->loadMusicConfig(); }},
        {"npc.csv", [] { NpcMgr::instance()->loadFromFile(); }},
        {"postMessage.csv", [] { PostMessageDataMgr::instance().loadFromFile(); }},
        {"skillUpgrade.csv", [] { SkillDataMgr::instance().loadSkillUpgradeDataFromFile(); }},
        {"sound.csv", [] { GameSound::instance()->loadSoundConfig(); }},
        {"supportSkill.csv", [] { AssistantSkillDataMgr::instance().loadDataFromFile(); }},
        {"tile.csv", [] { TileMap::instance().loadTile("tile.csv", 1); }},
        {"tips.csv", [] { TipsDataMgr::instance().loadFromFile(); }},
        {"unionSacrifice.csv", [] { UnionMgr::instance()->loadFromFile(); }},
        {"unionUpgrade.csv", [] { UnionMgr::instance()->loadFromFile(); }},
        {"unionValue.csv", [] { UnionMgr::instance()->loadFromFile(); }},
        {"voice.csv", [] { GameSound::instance()->loadSoundConfig(); }},
        {"world.csv", [] { WorldMapPointMgr::instance().loadFromFile(); }},
    };
    return loaders;
}

// Returns an empty string for a file that cannot be opened, which the seed functions take as a
// sign to leave that sample out.
std::string sampleFile(const std::string& name) {
    std::ifstream in(std::string(VELTRANE_SAMPLE_CONTENT) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

bool feedTable(std::span<const uint8_t> bytes) {
    // Without a first byte there is no loader to pick, and the subspan below needs at least one
    // byte.
    if (bytes.empty()) return false;
    const auto& loaders = tableLoaders();
    // The remainder makes every byte value valid. With the 67 rows above, 1 picks
    // chapterMonster.csv, and 70 wraps round to 3, which is item.csv.
    const TableLoader& loader = loaders[bytes[0] % loaders.size()];
    // The table has to be in the archive before the loader runs, since the loader takes no bytes
    // and finds its file by name.
    packTable(loader.file, bytes.subspan(1));
    loader.load();
    // The tile.csv loader fills the shared TileMap, so it is cleared after every table, whichever
    // loader ran.
    TileMap::instance().clearMap();
    // A manager that loads several tables answers for all of them; here only whether this one read as rows counts.
    return !RandomReaderMgr::instance().readTable2DArray(loader.file).empty();
}

std::vector<Bytes> tableSeeds() {
    std::vector<Bytes> seeds;
    const auto& loaders = tableLoaders();
    for (size_t i = 0; i < loaders.size(); ++i) {
        std::string text = sampleFile(std::string("tables/") + loaders[i].file);
        // Skipping a missing sample does not shift the others, because each seed carries its own
        // list position and not its place among the seeds.
        if (text.empty()) continue;
        // The braces make one byte with the value i, where parentheses would make i zero bytes.
        // The seed for tile.csv thus starts with 60 and its text follows, which is the layout
        // feedTable takes apart.
        Bytes seed{static_cast<uint8_t>(i)};
        seed.insert(seed.end(), text.begin(), text.end());
        seeds.push_back(std::move(seed));
    }
    return seeds;
}

// Runs the same text through both forms of the parser, one with a whole number and one with a
// named placeholder and a negative fraction given as text. The results are dropped and every input
// counts as read, so this checks only that parsing comes to an end.
bool feedFormula(std::span<const uint8_t> bytes) {
    const std::string formula(bytes.begin(), bytes.end());
    MathParser::parseString(formula, 7);
    MathParser::parseString(formula, "#value", "-12.5");
    return true;
}

// The formulas cover nested brackets, powers, a leading minus, a number with an exponent and the
// chained division 8/4/2, whose value depends on the grouping: 1 from the left, 4 from the right.
std::vector<Bytes> formulaSeeds() {
    return {bytesOf("#value*10+5"), bytesOf("(#value+2)^2/3-1"), bytesOf("100-#value*2.5+8/4/2"),
            bytesOf("-3^2+((#value))*1e+02"), bytesOf("#value*0.5")};
}

// The plain reader, then the battle's tile frames, which read a frames dictionary from the same kind of file.
bool feedPlist(std::span<const uint8_t> bytes) {
    ZNDictMaker maker;
    // Only this reader decides the result. The tile frames below are loaded either way, so input
    // that the plain reader rejects still reaches them.
    const bool read = maker.dictionaryWithContentsOfXMLData(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<unsigned int>(bytes.size())) != nullptr;
    // The tile reader takes a vector, so the bytes are copied; the span itself does not own them.
    TileMap::instance().loadTilePlistBytes(std::vector<unsigned char>(bytes.begin(), bytes.end()));
    // The frames were loaded into the shared TileMap and must not be there for the next input.
    TileMap::instance().clearMap();
    return read;
}

// The literal nests a dictionary in an array and uses text, whole, real, boolean and date values.
// The grid sample adds a real frames dictionary for the second reader when the file is present.
std::vector<Bytes> plistSeeds() {
    std::vector<Bytes> seeds = {
        bytesOf("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>name</key><string>Brannoc</string>"
                "<key>level</key><integer>12</integer><key>ok</key><true/><key>list</key><array><real>1.5</real>"
                "<dict><key>inner</key><false/></dict><date>2020-01-01</date></array></dict></plist>")};
    const std::string grid = sampleFile("art/1_grid.plist");
    if (!grid.empty()) seeds.push_back(bytesOf(grid));
    return seeds;
}

bool feedJson(std::span<const uint8_t> bytes) {
    json_error_t error{};
    // json_loadb returns a new reference or null, and the holder releases it on every way out of
    // the function. With flags 0, jansson accepts only an array or an object at the top level, so
    // a bare number ends at the next check.
    const ZNJsonHelper::Json root(json_loadb(reinterpret_cast<const char*>(bytes.data()), bytes.size(), 0, &error));
    if (!root) return false;
    // The tree is converted to engine objects and back again. Only a missing result counts as
    // failure at either stage; the output is not compared with the input.
    const engine::Ref<engine::Object> object = ZNJsonHelper::getObjectFromJson(root.get());
    if (!object) return false;
    return ZNJsonHelper::getJsonFromObject(object.get()) != nullptr;
}

// The values sit at the edges of the conversion: -2147483649 is one below the smallest 32-bit
// integer, one list mixes whole numbers, a fraction and null, and there are empty containers,
// escapes and an array at the top level.
std::vector<Bytes> jsonSeeds() {
    return {
        bytesOf(R"({"channel":"UC","sid":"abc123","zone":{"id":4,"name":"East","open":true},"ids":[1,2,3.5,null]})"),
        bytesOf(R"([{"a":-2147483649},"text with \u00e9 and \n",false,[[]],{}])")};
}

// Success is judged by the table alone: input that yields no entry at all counts as not read, even
// if the parser got through it.
bool feedStrings(std::span<const uint8_t> bytes) {
    Language::Table table;
    Language::parseStrings(std::string(bytes.begin(), bytes.end()), table);
    return !table.empty();
}

// The literal holds a comment, escaped quotes, a line break escape, a format mark, and an entry
// without spaces around the equals sign.
std::vector<Bytes> stringsSeeds() {
    std::vector<Bytes> seeds = {
        bytesOf("/* comment */\n\"KEY\" = \"a \\\"quoted\\\" text\\n%d\";\n\"OTHER\"=\"x\";\n")};
    const std::string sample = sampleFile("Localizable_zhcn.strings");
    // Only the first 4096 bytes are kept, to hold the seed small. The cut ignores the contents, so
    // it may fall inside an entry or a multi-byte character, and the parser has to cope with such
    // an unfinished end.
    if (!sample.empty()) seeds.push_back(bytesOf(sample.substr(0, 4096)));
    return seeds;
}

}  // namespace

// Joins each reader's name with its feed and seed functions. The pairing matters: table seeds
// start with a selecting byte, which the other readers would take as content.
std::vector<ReaderEntry> dataReaders() {
    return {
        {"table", feedTable, tableSeeds}, {"formula", feedFormula, formulaSeeds}, {"plist", feedPlist, plistSeeds},
        {"json", feedJson, jsonSeeds},    {"strings", feedStrings, stringsSeeds},
    };
}

}  // namespace readerfuzz
