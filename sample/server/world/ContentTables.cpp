/*
 * Loads tab-separated tables into memory and evaluates the small level formulas found in their
 * cells. contentTable() reads a file on first request, parseContentTable() splits it into a header
 * and rows, and the rows look cells up by column name. Lookups do not fail loudly: a missing
 * column or short row reads as empty text, and text that is no whole number reads as 0. Formulas
 * are stricter and give no value unless every term can be read.
 */
#include "world/ContentTables.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>

#include "core/Log.h"

#ifndef VELTRANE_SAMPLE_TABLES_DIR
#error "the build names the sample's table folder"
#endif

namespace standin::world {

namespace {

// Empty cells are kept so that later ones stay under their column: "a", two tabs and "b" make
// three cells. Even an empty line gives one cell.
std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) return cells;
        start = tab + 1;
    }
}

std::string trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\r')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r')) text.remove_suffix(1);
    return std::string(text);
}

// The whole text must be a number, so "2.5x" gives none; from_chars also takes no leading space or
// plus sign, and ignores the locale.
std::optional<float> number(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// One term of a sum: a number, "#value", or "#value" times a number on either side.
std::optional<float> term(std::string_view text, int level) {
    constexpr std::string_view kLevel = "#value";
    const std::string::size_type star = text.find('*');
    if (star == std::string::npos)
        return text == kLevel ? std::optional<float>(static_cast<float>(level)) : number(text);
    const std::string_view left = text.substr(0, star), right = text.substr(star + 1);
    // The level may stand on either side: "#value*2.5" and "2.5*#value" both give 10 at level 4.
    // "3*4" leaves the factor empty and is refused, and so is "#value*#value", whose factor is no
    // number.
    const std::string_view factor = left == kLevel ? right : right == kLevel ? left : std::string_view();
    const std::optional<float> f = factor.empty() ? std::nullopt : number(factor);
    if (!f) return std::nullopt;
    return *f * static_cast<float>(level);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

TableRow::TableRow(std::shared_ptr<const std::vector<std::string>> columns, std::vector<std::string> cells)
    : columns_(std::move(columns)), cells_(std::move(cells)) {}

const std::string& TableRow::text(const std::string& column) const {
    // Static, because the function returns a reference that must outlive the call.
    static const std::string kNone;
    const auto it = std::find(columns_->begin(), columns_->end(), column);
    const auto at = static_cast<std::size_t>(it - columns_->begin());
    return it == columns_->end() || at >= cells_.size() ? kNone : cells_[at];
}

int TableRow::integer(const std::string& column) const {
    const std::string& cell = text(column);
    int value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // A cell such as "3.5" or "12 ", or a number too large for an int, reads as 0 rather than as
    // its leading digits.
    return error == std::errc() && end == cell.data() + cell.size() ? value : 0;
}

ContentTable::ContentTable(std::vector<std::string> columns, std::vector<std::vector<std::string>> lines) {
    // The rows share one list of column names instead of holding a copy each.
    const auto names = std::make_shared<const std::vector<std::string>>(std::move(columns));
    rows_.reserve(lines.size());
    for (std::vector<std::string>& cells : lines) rows_.emplace_back(names, std::move(cells));
}

const TableRow* ContentTable::find(const std::string& column, int value) const {
    const auto it = std::find_if(rows_.begin(), rows_.end(), [&](const TableRow& row) {
        // An empty cell also reads as 0, so without the first test a search for 0 would stop at a
        // row that has no value there.
        return !row.text(column).empty() && row.integer(column) == value;
    });
    return it == rows_.end() ? nullptr : &*it;
}

ContentTable parseContentTable(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        std::vector<std::string> cells = cellsOf(line);
        // The first line that is not blank becomes the header. cellsOf() never returns an empty
        // list, so the lines after it are all taken as rows.
        if (columns.empty())
            columns = std::move(cells);
        else
            rows.push_back(std::move(cells));
    }
    return ContentTable(std::move(columns), std::move(rows));
}

const ContentTable& contentTable(const std::string& fileName) {
    static std::mutex guard;
    static std::map<std::string, std::unique_ptr<ContentTable>> tables;
    // Held through the file read as well, so two threads asking for the same new table cannot both
    // load it.
    const std::lock_guard<std::mutex> lock(guard);
    // The map holds pointers to tables that are never replaced or removed, so the reference
    // returned stays valid after the lock is released.
    std::unique_ptr<ContentTable>& table = tables[fileName];
    if (!table) {
        const std::string text = readFile(std::string(VELTRANE_SAMPLE_TABLES_DIR) + "/" + fileName);
        if (text.empty()) engine::log("[Server]the table %s cannot be read", fileName.c_str());
        // A failed read is stored as an empty table, which keeps later requests from trying and
        // logging again.
        table = std::make_unique<ContentTable>(parseContentTable(text));
    }
    return *table;
}

const TableRow* unlockRule(int system, int site) {
    for (const TableRow& row : contentTable("unlock.csv").rows())
        if (row.integer("system") == system && row.integer("unlockSite") == site) return &row;
    return nullptr;
}

std::optional<float> levelFormula(const std::string& formula, int level) {
    const std::string text = trimmed(formula);
    if (text.empty()) return std::nullopt;
    float sum = 0;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type plus = text.find('+', start);
        const std::optional<float> value = term(
            trimmed(std::string_view(text).substr(start, plus == std::string::npos ? std::string::npos : plus - start)),
            level);
        // One unreadable term voids the whole formula, also the empty one after a trailing "+".
        // "#value*2+3" at level 5 sums 10 and 3 to 13.
        if (!value) return std::nullopt;
        sum += *value;
        if (plus == std::string::npos) return sum;
        start = plus + 1;
    }
}

}  // namespace standin::world
