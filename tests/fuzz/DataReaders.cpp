#include <jansson.h>

#include <fstream>
#include <functional>
#include <string>

#include "app/text/Language.h"
#include "app/util/CSVReader.h"
#include "app/util/MathParser.h"
#include "app/util/ZNDictMaker.h"
#include "app/util/ZNJsonHelper.h"
#include "battle/map/TileMap.h"
#include "data/drop/DropDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/item/ItemSetMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/pet/PetCardDataMgr.h"
#include "data/skill/SkillDataMgr.h"
#include "data/skill/TeamSkillDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "data/vip/VIPDataMgr.h"
#include "data/world/CampaignDataMgr.h"
#include "fuzz/ReaderTable.h"
#include "modes/chapter/ChapterMgr.h"

namespace readerfuzz {

namespace {

// A table file and the manager that loads it; the first byte of an input picks one, the rest is the file.
struct TableLoader {
    const char* file;
    std::function<bool(const TableReader::Rows&)> load;
};

const std::vector<TableLoader>& tableLoaders() {
    static const std::vector<TableLoader> loaders = {
        {"chapter.csv", [](const auto& rows) { return ChapterMgr::instance().arrayToChapterData(rows); }},
        {"chapterMonster.csv", [](const auto& rows) { return ChapterMgr::instance().arrayToRoundData(rows); }},
        {"monster.csv", [](const auto& rows) { return MonsterDataMgr::instance().arrayToMonsterData(rows); }},
        {"item.csv", [](const auto& rows) { return ItemDataMgr::instance().arrayToItemData(rows); }},
        {"itemValue.csv", [](const auto& rows) { return ItemDataMgr::instance().arrayToItemValue(rows); }},
        {"skill.csv", [](const auto& rows) { return SkillDataMgr::instance().arrayToSkillData(rows); }},
        {"teamSkill.csv", [](const auto& rows) { return TeamSkillDataMgr::instance().loadFromRows(rows); }},
        {"VIP.csv", [](const auto& rows) { return VIPDataMgr::instance().arrayToData(rows); }},
        {"itemSet.csv", [](const auto& rows) { return ItemSetMgr::instance().arrayToData(rows); }},
        {"chapterDrop.csv", [](const auto& rows) { return DropDataMgr::instance().arrayToChatperData(rows); }},
        {"unlock.csv", [](const auto& rows) { return UnlockReqMgr::instance().arrayToData(rows); }},
        {"campaign_point.csv", [](const auto& rows) { return CampaignDataMgr::instance().arrayToPointData(rows); }},
        {"PetChance.csv", [](const auto& rows) { return PetCardDataMgr::instance().arrayToPetChanceData(rows); }},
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
    const auto rows = CSVReader::dataTo2DArray(bytes.data() + 1, static_cast<int>(bytes.size() - 1));
    return loader.load(rows);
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
