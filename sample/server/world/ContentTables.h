#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The sample's content tables, read by the stand-in from the same files that the builder packs for the game, so
// that a price, a level or a limit the game shows from a table is the one the stand-in applies. A table is the
// tab-separated text of its file: a header line naming the columns, then one row a line. Each table is read once,
// on first use, and kept for the server's life; a table that cannot be read is empty and logged once.
namespace standin::world {

class TableRow {
public:
    TableRow(std::shared_ptr<const std::vector<std::string>> columns, std::vector<std::string> cells);

    // The cell of the named column as text; empty for a column the table lacks.
    const std::string& text(const std::string& column) const;
    // The cell as a whole number; 0 for a column the table lacks or a cell that is not one.
    int integer(const std::string& column) const;

private:
    std::shared_ptr<const std::vector<std::string>> columns_;
    std::vector<std::string> cells_;
};

class ContentTable {
public:
    ContentTable() = default;
    ContentTable(std::vector<std::string> columns, std::vector<std::vector<std::string>> lines);

    const std::vector<TableRow>& rows() const { return rows_; }
    // The first row whose column holds the number, or null.
    const TableRow* find(const std::string& column, int value) const;

private:
    std::vector<TableRow> rows_;
};

// The table of the file name ("item.csv") in the sample's table folder.
const ContentTable& contentTable(const std::string& fileName);

// The unlock table's rule of a system's site ("unlock.csv": what opens it, by unlockType and unlockValue, and what
// it costs, by costType1 and costValue1), or null when the table has none.
const TableRow* unlockRule(int system, int site);

// Parses a table's text; for tests and for the loader.
ContentTable parseContentTable(const std::string& text);

// The value of one of the tables' level formulas, with "#value" standing for the level: the sample writes them as a
// number, or as "#value", "#value*f" or "#value*f+b" (f and b decimals). Empty for any other form.
std::optional<float> levelFormula(const std::string& formula, int level);

}  // namespace standin::world
