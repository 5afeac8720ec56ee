#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// One row of a data table as its records read it. A cell past the end of the row reads as 0 or an empty text, so a
// record whose columns run past a short row it accepted never reads outside the row. Numbers convert like atoi and
// strtod: a trailing carriage return or any other tail after the number is ignored, a text without a number gives 0.
class TableRow {
public:
    explicit TableRow(const std::vector<std::string>& cells) : cells_(cells) {}

    std::size_t size() const { return cells_.size(); }
    int integer(std::size_t column) const;
    float real(std::size_t column) const;
    bool flag(std::size_t column) const { return integer(column) != 0; }
    const std::string& text(std::size_t column) const;
    // The text without the double quotes around it, when it is at least 3 characters long and starts with one.
    std::string unquoted(std::size_t column) const;
    // List cells: pieces between '|', inner empty pieces kept, no trailing empty piece.
    std::vector<std::string> texts(std::size_t column) const;
    std::vector<int> integers(std::size_t column) const;
    const std::vector<std::string>& cells() const { return cells_; }

private:
    const std::vector<std::string>& cells_;
};
