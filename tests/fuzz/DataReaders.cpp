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
#include "town/NpcMgr.h"

namespace readerfuzz {

namespace {

// A table file and the manager function the game loads it with; the first byte of an input picks one, the rest is
// the file, read from the table archive as the game reads it. The first thirteen keep their old numbers.
struct TableLoader {
    const char* file;
    std::function<bool()> load;
};

// For loaders that answer nothing: whether the table had any rows.
bool loadedRows(const char* file) { return !RandomReaderMgr::instance().readTable2DArray(file).empty(); }

const std::vector<TableLoader>& tableLoaders() {
    static const std::vector<TableLoader> loaders = {
        {"chapter.csv", [] { return ChapterMgr::instance().loadChapterDataFromFile(); }},
        {"chapterMonster.csv", [] { return ChapterMgr::instance().loadRoundDataFromFile(); }},
        {"monster.csv", [] { return MonsterDataMgr::instance().loadMonsterDataFromFile(); }},
        {"item.csv", [] { return ItemDataMgr::instance().loadFromFile(); }},
        {"itemValue.csv", [] { return ItemDataMgr::instance().loadFromFile(); }},
        {"skill.csv", [] { return SkillDataMgr::instance().loadSkillDataFromFile(); }},
        {"teamSkill.csv", [] { return TeamSkillDataMgr::instance().loadDataFromFile(); }},
        {"VIP.csv", [] { return VIPDataMgr::instance().loadFromFile(); }},
        {"itemSet.csv", [] { return ItemSetMgr::instance().loadFromFile(); }},
        {"chapterDrop.csv", [] { return DropDataMgr::instance().loadChapterDropDataFromFile(); }},
        {"unlock.csv", [] { return UnlockReqMgr::instance().loadFromFile(); }},
        {"campaign_point.csv", [] { return CampaignDataMgr::instance().loadFromFile(); }},
        {"PetChance.csv", [] { return PetCardDataMgr::instance().loadFromFile(); }},
        {"Achievement.csv", [] { return AchievementDataMgr::instance().loadFromFile(); }},
        {"BattleClassic.csv", [] { return BattleDataMgr::instance().loadFromFile(); }},
        {"BattleClassicInfo.csv", [] { return BattleDataMgr::instance().loadFromFile(); }},
        {"Buycoin_exp.csv", [] { return AlchemyDataMgr::instance().loadFromFile(); }},
        {"CharacterHits.csv", [] { return CharacterHitsDataMgr::instance().loadFromFile(); }},
        {"CharacterInfo.csv", [] { return CharacterInfoDataMgr::instance().loadDataFromFile(); }},
        {"DailyBuff.csv", [] { return DailyBuffMgr::instance()->loadFromFile(); }},
        {"Donate.csv", [] { return DonateDataMgr::instance().loadFromFile(); }},
        {"Givename.csv", [] { return UserNameDataMgr::instance().loadFromFile(); }},
        {"OPpetValue.csv", [] { return MonsterDataMgr::instance().loadMonsterDataFromFile(); }},
        {"Refresh.csv", [] { return RefreshDataMgr::instance().loadFromFile(); }},
        {"RunningsMission.csv", [] { return RunningsDataMgr::instance()->loadFromFile(); }},
        {"RunningsMissionType.csv", [] { return RunningsDataMgr::instance()->loadFromFile(); }},
        {"RunningsReward.csv", [] { return RunningsDataMgr::instance()->loadFromFile(); }},
        {"Surname.csv", [] { return UserNameDataMgr::instance().loadFromFile(); }},
        {"UndeadTowerValue.csv", [] { return UndeadTowerDataMgr::instance().loadFromFile(); }},
        {"UndeadtowerCost.csv", [] { return UndeadTowerDataMgr::instance().loadFromFile(); }},
        {"VipLimitData.csv", [] { return VIPDataMgr::instance().loadFromFile(); }},
        {"attack.csv", [] { return AttDataMgr::instance().loadFromFile(); }},
        {"campaign_section.csv", [] { return CampaignDataMgr::instance().loadFromFile(); }},
        {"chapterPetSection.csv", [] { return PetCardDataMgr::instance().loadFromFile(); }},
        {"characterAidBuffer.csv", [] { return CharacterAidBufferMgr::instance().loadFromFile(); }},
        {"characterFragment.csv", [] { return CharacterFragmentDataMgr::instance().loadFromFile(); }},
        {"characterGrade.csv", [] { return CharacterGradeMgr::instance().loadFromFile(); }},
        {"comboHitReward.csv", [] { return ComboRewardDataMgr::instance().loadFromFile(); }},
        {"dailyCatalogue.csv", [] { return TipsDataMgr::instance().loadFromFile(); }},
        {"equQualityMap.csv", [] { return ItemDataMgr::instance().loadFromFile(); }},
        {"itemAmulet.csv", [] { return TalismanDataMgr::instance().loadFromFile(); }},
        {"itemJewelerySet.csv", [] { return ItemSetMgr::instance().loadFromFile(); }},
        {"itemUpdate.csv", [] { return ItemDataMgr::instance().loadFromFile(); }},
        {"loading.csv", [] { return LoadingDataMgr::instance().loadFromFile(); }},
        {"loadingMessage.csv", [] { return LoadingDataMgr::instance().loadMessage(); }},
        {"luckyBox.csv", [] { return LuckyBoxDataMgr::instance().loadDataFromFile(); }},
        {"missionNameData.csv", [] { return MissionMgr::instance()->loadMissionNameFromFile(); }},
        {"monsterCategory.csv", [] { return MonsterCategoryMgr::instance().loadFromFile(); }},
        {"monsterCoeff.csv", [] { return MonsterDataMgr::instance().loadMonsterDataFromFile(); }},
        {"monsterEvolution.csv", [] { return PetCardDataMgr::instance().loadFromFile(); }},
        {"monsterItem.csv", [] { return MonsterItemDataMgr::instance().loadFromFile(); }},
        {"monsterModel.csv", [] { return MonsterDataMgr::instance().loadMonsterDataFromFile(); }},
        {"monsterPetLevel.csv", [] { return PetCardDataMgr::instance().loadFromFile(); }},
        {"monsterRarity.csv", [] { return PetCardDataMgr::instance().loadFromFile(); }},
        {"music.csv",
         [] {
             GameMusic::instance()->loadMusicConfig();
             return loadedRows("music.csv");
         }},
        {"npc.csv",
         [] {
             NpcMgr::instance()->loadFromFile();
             return loadedRows("npc.csv");
         }},
        {"postMessage.csv", [] { return PostMessageDataMgr::instance().loadFromFile(); }},
        {"skillUpgrade.csv", [] { return SkillDataMgr::instance().loadSkillUpgradeDataFromFile(); }},
        {"sound.csv",
         [] {
             GameSound::instance()->loadSoundConfig();
             return loadedRows("sound.csv");
         }},
        {"supportSkill.csv", [] { return AssistantSkillDataMgr::instance().loadDataFromFile(); }},
        {"tile.csv", [] { return TileMap::instance().loadTile("tile.csv", 1); }},
        {"tips.csv", [] { return TipsDataMgr::instance().loadFromFile(); }},
        {"unionSacrifice.csv", [] { return UnionMgr::instance()->loadFromFile(); }},
        {"unionUpgrade.csv", [] { return UnionMgr::instance()->loadFromFile(); }},
        {"unionValue.csv", [] { return UnionMgr::instance()->loadFromFile(); }},
        {"voice.csv",
         [] {
             GameSound::instance()->loadSoundConfig();
             return loadedRows("voice.csv");
         }},
        {"world.csv", [] { return WorldMapPointMgr::instance().loadFromFile(); }},
    };
    return loaders;
}

std::string sampleFile(const std::string& name) {
#ifdef VELTRANE_SAMPLE_CONTENT
    std::ifstream in(std::string(VELTRANE_SAMPLE_CONTENT) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
#else
    return {};
#endif
}

bool feedTable(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return false;
    const auto& loaders = tableLoaders();
    const TableLoader& loader = loaders[bytes[0] % loaders.size()];
    packTable(loader.file, bytes.subspan(1));
    const bool loaded = loader.load();
    TileMap::instance().clearMap();
    return loaded;
}

std::vector<Bytes> tableSeeds() {
    std::vector<Bytes> seeds;
    const auto& loaders = tableLoaders();
    for (size_t i = 0; i < loaders.size(); ++i) {
        std::string text = sampleFile(std::string("tables/") + loaders[i].file);
        if (text.empty()) continue;
        Bytes seed{static_cast<uint8_t>(i)};
        seed.insert(seed.end(), text.begin(), text.end());
        seeds.push_back(std::move(seed));
    }
    return seeds;
}

bool feedFormula(std::span<const uint8_t> bytes) {
    const std::string formula(bytes.begin(), bytes.end());
    MathParser::parseString(formula, 7);
    MathParser::parseString(formula, "#value", "-12.5");
    return true;
}

std::vector<Bytes> formulaSeeds() {
    return {bytesOf("#value*10+5"), bytesOf("(#value+2)^2/3-1"), bytesOf("100-#value*2.5+8/4/2"),
            bytesOf("-3^2+((#value))*1e+02"), bytesOf("#value*0.5")};
}

// The plain reader, then the battle's tile frames, which read a frames dictionary from the same kind of file.
bool feedPlist(std::span<const uint8_t> bytes) {
    ZNDictMaker maker;
    const bool read = maker.dictionaryWithContentsOfXMLData(reinterpret_cast<const char*>(bytes.data()),
                                                            static_cast<unsigned int>(bytes.size())) != nullptr;
    TileMap::instance().loadTilePlistBytes(std::vector<unsigned char>(bytes.begin(), bytes.end()));
    TileMap::instance().clearMap();
    return read;
}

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
    const ZNJsonHelper::Json root(json_loadb(reinterpret_cast<const char*>(bytes.data()), bytes.size(), 0, &error));
    if (!root) return false;
    const engine::Ref<engine::Object> object = ZNJsonHelper::getObjectFromJson(root.get());
    if (!object) return false;
    return ZNJsonHelper::getJsonFromObject(object.get()) != nullptr;
}

std::vector<Bytes> jsonSeeds() {
    return {
        bytesOf(R"({"channel":"UC","sid":"abc123","zone":{"id":4,"name":"East","open":true},"ids":[1,2,3.5,null]})"),
        bytesOf(R"([{"a":-2147483649},"text with \u00e9 and \n",false,[[]],{}])")};
}

bool feedStrings(std::span<const uint8_t> bytes) {
    Language::Table table;
    Language::parseStrings(std::string(bytes.begin(), bytes.end()), table);
    return !table.empty();
}

std::vector<Bytes> stringsSeeds() {
    std::vector<Bytes> seeds = {
        bytesOf("/* comment */\n\"KEY\" = \"a \\\"quoted\\\" text\\n%d\";\n\"OTHER\"=\"x\";\n")};
    const std::string sample = sampleFile("Localizable_zhcn.strings");
    if (!sample.empty()) seeds.push_back(bytesOf(sample.substr(0, 4096)));
    return seeds;
}

}  // namespace

std::vector<ReaderEntry> dataReaders() {
    return {
        {"table", feedTable, tableSeeds}, {"formula", feedFormula, formulaSeeds}, {"plist", feedPlist, plistSeeds},
        {"json", feedJson, jsonSeeds},    {"strings", feedStrings, stringsSeeds},
    };
}

}  // namespace readerfuzz
