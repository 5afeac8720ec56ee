// Loading the static tables through the real archive at two sizes: ten times the rows must take at most eleven times
// as long. The figure comes from both sizes loaded in turn within one benchmark; the /n and /10n lines and the fitted
// complexity, which should read O(N), show each size on its own.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/archive/RandomReaderMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/skill/SkillDataMgr.h"
#include "data/skill/TeamSkillDataMgr.h"
#include "figures/Figures.h"
#include "writers/PackedArchive.h"

namespace {

// Writes nine tab-separated tables as text, packs them into one archive per row count, and times
// the data managers loading them. The table reader and the managers are shared by the whole
// process, so useTables has to point the reader at a size before loadTables runs, and whatever the
// last load left is still there when the next begins. One benchmark times a single size for the
// complexity fit; the other switches between both sizes and judges their ratio.
constexpr int kBaseRows = 400;
constexpr int kLevels = 100;

// mkdtemp overwrites the X's in the string's own buffer, hence the writable data(). The closing
// slash lets file names be appended directly.
std::string makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "veltrane-tables-XXXXXX").string();
    return std::string(::mkdtemp(pattern.data())) + "/";
}

// Tabs go between cells only: {"7", "8"} becomes "7\t8\n", with no tab at either end.
std::string line(const std::vector<std::string>& cells) {
    std::string text;
    for (std::size_t i = 0; i < cells.size(); ++i) text += (i == 0 ? "" : "\t") + cells[i];
    return text + "\n";
}

// Filler cells counting upwards: numbers(5, 3) gives 5, 6, 7. Callers then overwrite the columns
// that need a particular value.
std::vector<std::string> numbers(int first, std::size_t count) {
    std::vector<std::string> cells;
    for (std::size_t c = 0; c < count; ++c) cells.push_back(std::to_string(first + static_cast<int>(c)));
    return cells;
}

// n monsters with their coefficients, n skills with n upgrades, n team skill rows, n items with n value rows.
std::vector<samplewriters::PackedFile> tables(int n) {
    std::string standards = "heading\n", coeffs = "heading\n", monsters = "heading\n", skills = "heading\n",
                upgrades = "heading\n", team = "heading\n", items = "heading\n", values = "heading\n";
    // The level table has 100 rows at either size, so this part of the load does not grow with n.
    for (int level = 1; level <= kLevels; ++level) standards += line(numbers(level, 20));
    for (int i = 0; i < n; ++i) {
        std::vector<std::string> coeff = numbers(0, 22);
        coeff[0] = std::to_string(1000 + i);
        // Cycles through 1 to 100, so every monster's value matches a row of the level table: i =
        // 99 gives 100 and i = 100 gives 1 again.
        coeff[1] = std::to_string(1 + i % kLevels);
        coeff[3] = "9001=1.5|9002=2";
        coeffs += line(coeff);
        std::vector<std::string> monster = numbers(0, 30);
        // The same id as the coefficient row, so each monster has exactly one partner there.
        // Skills and upgrades, and items and values, are paired in the same way below.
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
        // Three rows share each first cell and are told apart by the second: i = 7 gives 2 and 2,
        // i = 8 gives 2 and 3. With 400 rows the last group, 133, has a single row.
        teamRow[0] = std::to_string(i / 3);
        teamRow[1] = std::to_string(1 + i % 3);
        team += line(teamRow);
        std::vector<std::string> item = numbers(0, 12);
        item[0] = std::to_string(3000 + i);
        // The quotes are part of the cell's text.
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

// The archive of the tables with n rows, written once per size.
const std::string& tablesFolder(int n) {
    // Map nodes do not move when another size is added, so the returned reference stays valid for
    // the life of the process.
    static std::map<int, std::string> folders;
    std::string& folder = folders[n];
    // An empty path means that this size has not been written yet.
    if (folder.empty()) {
        folder = makeFolder();
        std::string error;
        samplewriters::writePackedArchive(folder, "t.idx", "dat", tables(n), &error);
    }
    return folder;
}

void useTables(int n) { RandomReaderMgr::instance().tableReader().initWithPath(tablesFolder(n), {"t.idx"}); }

void loadTables() {
    MonsterDataMgr::instance().loadMonsterDataFromFile();
    SkillDataMgr::instance().loadSkillDataFromFile();
    SkillDataMgr::instance().loadSkillUpgradeDataFromFile();
    TeamSkillDataMgr::instance().loadDataFromFile();
    ItemDataMgr::instance().loadFromFile();
}

void BM_LoadStaticTables(benchmark::State& state) {
    // Outside the loop, so neither writing the archive nor opening it counts towards the load
    // time.
    useTables(static_cast<int>(state.range(0)));
    for (auto _ : state) loadTables();
    state.SetComplexityN(state.range(0));
    state.counters["rows"] = static_cast<double>(state.range(0));
}

constexpr double kMostTenfold = 11.0;

void BM_LoadStaticTablesTenfoldInTurn(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Clock::duration small{}, large{};
    // Each size is loaded once untimed first, so that a timed load replaces records of its own size and not the
    // other's.
    for (auto _ : state) {
        // Only the second load of each size lies between clock readings; switching the reader and
        // the first load do not. The time the library prints for this benchmark covers all four
        // loads, so the counters carry the result.
        useTables(kBaseRows);
        loadTables();
        const auto t0 = Clock::now();
        loadTables();
        small += Clock::now() - t0;
        useTables(10 * kBaseRows);
        loadTables();
        const auto t1 = Clock::now();
        loadTables();
        large += Clock::now() - t1;
    }
    const double runs = static_cast<double>(state.iterations());
    const double smallMs = std::chrono::duration<double, std::milli>(small).count() / runs;
    const double largeMs = std::chrono::duration<double, std::milli>(large).count() / runs;
    // Loads of 2 ms and 21 ms give 10.5, which is within the limit of 11. The test only keeps a
    // zero time from being divided by.
    const double ratio = smallMs > 0 ? largeMs / smallMs : 0;
    state.counters["small_ms"] = smallMs;
    state.counters["large_ms"] = largeMs;
    state.counters["ratio"] = ratio;
    benchfigures::add("static tables, 10x rows / " + std::to_string(kBaseRows) + " rows",
                      benchfigures::formatted("%.1f", largeMs) + benchfigures::formatted(" / %.2f ms", smallMs) +
                          benchfigures::formatted(" = %.2f", ratio),
                      benchfigures::formatted("at most %.0f", kMostTenfold), ratio <= kMostTenfold);
}
BENCHMARK(BM_LoadStaticTables)
    ->Arg(kBaseRows)
    ->Arg(10 * kBaseRows)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadStaticTablesTenfoldInTurn)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace
