// Loading the static tables through the real archive at two sizes: ten times the rows should take at most twelve
// times as long (compare the /n and /10n lines, or the fitted complexity, which should read O(N)).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/archive/RandomReaderMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/skill/SkillDataMgr.h"
#include "data/skill/TeamSkillDataMgr.h"
#include "writers/PackedArchive.h"

namespace {

constexpr int kBaseRows = 400;
constexpr int kLevels = 100;

std::string makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "veltrane-tables-XXXXXX").string();
    return std::string(::mkdtemp(pattern.data())) + "/";
}

std::string line(const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) text += (i == 0 ? "" : "\t") + cells[i];
    return text + "\n";
}

std::vector<std::string> numbers(int first, std::size_t count) {
    std::vector<std::string> cells;
    for (std::size_t c = 0; c < count; ++c) cells.push_back(std::to_string(first + static_cast<int>(c)));
    return cells;
}

// n monsters with their coefficients, n skills with n upgrades, n team skill rows, n items with n value rows.
std::vector<samplewriters::PackedFile> tables(int n) {
    std::string standards = "heading\n", coeffs = "heading\n", monsters = "heading\n", skills = "heading\n",
                upgrades = "heading\n", team = "heading\n", items = "heading\n", values = "heading\n";
    for (int level = 1; level <= kLevels; ++level) standards += line(numbers(level, 20));
    for (int i = 0; i < n; ++i) {
        std::vector<std::string> coeff = numbers(0, 22);
        coeff[0] = std::to_string(1000 + i);
        coeff[1] = std::to_string(1 + i % kLevels);
        coeff[3] = "9001=1.5|9002=2";
        coeffs += line(coeff);
        std::vector<std::string> monster = numbers(0, 30);
        monster[0] = coeff[0];
        monster[5] = "Monster";
        monster[7] = "1|2|3";
        monsters += line(monster);
        std::vector<std::string> skill = numbers(0, 35);
        skill[0] = std::to_string(2000 + i);
        skill[14] = "#value*100+5";
        skills += line(skill);
        std::vector<std::string> upgrade = numbers(0, 17);
        upgrade[0] = skill[0];
        upgrades += line(upgrade);
        std::vector<std::string> teamRow = numbers(0, 18);
        teamRow[0] = std::to_string(i / 3);
        teamRow[1] = std::to_string(1 + i % 3);
        team += line(teamRow);
        std::vector<std::string> item = numbers(0, 12);
        item[0] = std::to_string(3000 + i);
        item[2] = "\"Item\"";
        items += line(item);
        std::vector<std::string> value = numbers(0, 18);
        value[0] = std::to_string(i);
        value[2] = item[0];
        value[3] = "1";
        value[4] = "50";
        values += line(value);
    }
    auto file = [](const char* name, const std::string& text) {
        return samplewriters::PackedFile{name, std::vector<uint8_t>(text.begin(), text.end())};
    };
    return {file("monsterModel.csv", standards), file("monsterCoeff.csv", coeffs),
            file("monster.csv", monsters),       file("OPpetValue.csv", "heading\n" + line(numbers(1, 26))),
            file("skill.csv", skills),           file("skillUpgrade.csv", upgrades),
            file("teamSkill.csv", team),         file("item.csv", items),
            file("itemValue.csv", values)};
}

void useTables(int n) {
    static std::string folder;
    folder = makeFolder();
    std::string error;
    samplewriters::writePackedArchive(folder, "t.idx", "dat", tables(n), &error);
    RandomReaderMgr::instance().tableReader().initWithPath(folder, {"t.idx"});
}

void BM_LoadStaticTables(benchmark::State& state) {
    useTables(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        MonsterDataMgr::instance().loadMonsterDataFromFile();
        SkillDataMgr::instance().loadSkillDataFromFile();
        SkillDataMgr::instance().loadSkillUpgradeDataFromFile();
        TeamSkillDataMgr::instance().loadDataFromFile();
        ItemDataMgr::instance().loadFromFile();
    }
    state.SetComplexityN(state.range(0));
    state.counters["rows"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_LoadStaticTables)
    ->Arg(kBaseRows)
    ->Arg(10 * kBaseRows)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace
