/*
 * Converts the cells of one row on demand, without caching a result. The number and text getters
 * check the column themselves, while unquoted and the list getters go through text and so share
 * its bounds check.
 */
#include "data/table/TableRow.h"

#include "app/util/StringUtil.h"

namespace {
// text returns a reference, so its answer for a missing column must outlive the call.
const std::string kNoText;
constexpr char kListSeparator = '|';
}  // namespace

int TableRow::integer(std::size_t column) const {
    return column < cells_.size() ? StringUtil::intValue(cells_[column].c_str(), 0) : 0;
}

float TableRow::real(std::size_t column) const {
    return column < cells_.size() ? StringUtil::floatValue(cells_[column].c_str(), 0) : 0.0f;
}

const std::string& TableRow::text(std::size_t column) const {
    return column < cells_.size() ? cells_[column] : kNoText;
}

std::string TableRow::unquoted(std::size_t column) const {
    const std::string& cell = text(column);
    // With quotes, "ab" has 4 characters and gives the middle 2; a bare pair of quotes has only 2
    // and is returned unchanged.
    if (cell.size() >= 3 && cell.front() == '"') return cell.substr(1, cell.size() - 2);
    return cell;
}

std::vector<std::string> TableRow::texts(std::size_t column) const {
    return StringUtil::splitString(text(column), kListSeparator);
}

std::vector<int> TableRow::integers(std::size_t column) const {
    std::vector<int> values;
    // An empty piece still takes its place as 0: 3||5 gives 3, 0, 5.
    for (const std::string& piece : texts(column)) values.push_back(StringUtil::intValue(piece.c_str(), 0));
    return values;
}
