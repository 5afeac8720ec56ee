/*
 * Reads game data tables and logs part of what comes back. tile.csv is read in two ways, by
 * cutting the raw bytes into lines and cells here and through readTable2DArray, and both dumps go
 * through logCells, so they can be compared. The other tests load a manager's table without
 * looking at its content.
 */
#include <UnitTest++/UnitTest++.h>

#include <string>
#include <vector>

#include "app/archive/RandomReaderMgr.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"
#include "data/battle/AttDataMgr.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "devtools/unit/UnitSuites.h"

int readCsvSuite() { return 0; }

namespace {

constexpr const char* kTileTable = "tile.csv";

// Works on any table with size() and indexing on two levels and cells with c_str(). The width is
// taken from each row, so rows may differ: {a, b} and {c} log [0][0], [0][1] and [1][0].
template <class Table>
void logCells(const Table& table) {
    for (std::size_t row = 0; row < table.size(); ++row) {
        for (std::size_t column = 0; column < table[row].size(); ++column) {
            engine::log("[%d][%d] = %s", static_cast<int>(row), static_cast<int>(column), table[row][column].c_str());
        }
    }
}

}  // namespace

SUITE(ReadCSV) {
    TEST(TestReadFile) {
        const auto bytes = RandomReaderMgr::instance().readTableFile(kTileTable);
        if (!bytes) return;
        // Built from the byte range, so the bytes need no closing zero.
        const std::string text(bytes->begin(), bytes->end());
        engine::log("TestReadFile, string = %s", text.c_str());
        std::vector<std::vector<std::string>> table;
        const std::vector<std::string> lines = StringUtil::splitString(text, '\n');
        for (std::size_t i = 0; i < lines.size(); ++i) {
            engine::log("TestReadFile, line[%d] = %s", static_cast<int>(i), lines[i].c_str());
            // The cells are parted at tabs, although the table's name ends in csv.
            table.push_back(StringUtil::splitString(lines[i], '\t'));
        }
        logCells(table);
    }

    TEST(TestRandomReadTableCSVFile) { logCells(RandomReaderMgr::instance().readTable2DArray(kTileTable)); }

    TEST(TestAttData) {
        engine::log("TestAttData ======= ");
        AttDataMgr::instance().loadFromFile();
        std::string joined = "test string";
        joined += "111";
        joined += "222";
        engine::log("%s", joined.c_str());
    }

    TEST(MonsterTable) { MonsterDataMgr::instance().loadMonsterDataFromFile(); }

    TEST(CharacterInfoTable) { CharacterInfoDataMgr::instance().loadDataFromFile(); }

    TEST(ItemDataTable) { ItemDataMgr::instance().loadFromFile(); }
}
