/*
 * Fetches a table file as rows of text cells and walks them for a manager, with the spec deciding
 * what is skipped, checked and logged. The rows from read go into convert, which calls back for
 * each accepted row and turns failures into log lines through the two log helpers. No state is
 * kept between calls, so whatever builds up from the rows belongs to the callbacks.
 */
#include "data/table/TableReader.h"

#include "app/archive/RandomReaderMgr.h"
#include "app/text/TextFormat.h"
#include "core/Log.h"

namespace {
constexpr int kHeadingLines = 1;
}  // namespace

TableReader::Rows TableReader::read(const TableSpec& spec) {
    const int skip = spec.read == TableRead::HeaderDropped ? kHeadingLines : 0;
    return RandomReaderMgr::instance().readTable2DArray(spec.file, skip);
}

bool TableReader::convert(const Rows& rows, const TableSpec& spec, const std::function<void()>& clear,
                          const OnRow& onRow) {
    if (rows.empty()) {
        logEmpty(spec);
        return false;
    }
    clear();
    // A table with only its heading is not empty: with firstRow 1 and one row the loop body never
    // runs, yet the records were cleared and the result is true.
    for (std::size_t i = spec.firstRow; i < rows.size(); ++i) {
        const int index = static_cast<int>(i);
        if (!spec.cells.accepts(rows[i].size())) {
            logBadRow(spec, index, rows[i].size(), rows.size());
            continue;
        }
        // The TableRow only refers to the cells in rows, so onRow must copy what it keeps.
        onRow(TableRow(rows[i]), index);
    }
    return true;
}

void TableReader::logEmpty(const TableSpec& spec) {
    // A std::string must not be built from a null pointer, so a null emptyArg becomes an empty
    // text.
    const std::string arg = spec.emptyArg != nullptr ? spec.emptyArg : "";
    engine::log("%s", TextFormat::format(spec.emptyLine, {arg}).c_str());
}

void TableReader::logBadRow(const TableSpec& spec, int index, std::size_t cells, std::size_t rows) {
    if (spec.badRowLine == nullptr) return;
    const auto count = static_cast<long long>(cells);
    std::vector<TextFormat::Arg> args;
    // The order of the values has to match the placeholders in badRowLine, so the two are changed
    // together.
    switch (spec.badRowArgs) {
        case BadRowArgs::IndexAndCount:
            args = {static_cast<long long>(index), count};
            break;
        case BadRowArgs::CountAndNeeded:
            args = {count, static_cast<long long>(spec.needed)};
            break;
        case BadRowArgs::IndexAndRows:
            args = {static_cast<long long>(index), static_cast<long long>(rows)};
            break;
        case BadRowArgs::Count:
            args = {count};
            break;
        case BadRowArgs::Index:
            args = {static_cast<long long>(index)};
            break;
        case BadRowArgs::CountAndIndex:
            args = {count, static_cast<long long>(index)};
            break;
        case BadRowArgs::NeededAndCount:
            args = {static_cast<long long>(spec.needed), count};
            break;
    }
    engine::log("%s", TextFormat::format(spec.badRowLine, args).c_str());
}
