#include "app/util/CSVReader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// The pieces between separators, as StringUtil's character split cuts them: empty pieces are kept, a last empty
// one is not.
template <class Each>
void eachPiece(std::string_view text, char separator, Each&& each) {
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        each(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

CSVReader::Table CSVReader::dataTo2DArray(const void* data, int length) { return dataTo2DArray(data, length, 0); }

CSVReader::Table CSVReader::dataTo2DArray(const void* data, int length, int skipRows) {
    if (data == nullptr || length < 1 || skipRows < 0) return {};
    const auto* bytes = static_cast<const char*>(data);
    const void* zero = std::memchr(bytes, 0, static_cast<size_t>(length));
    const std::string_view text(bytes,
                                zero == nullptr ? static_cast<size_t>(length) : static_cast<const char*>(zero) - bytes);
    // Rows and cells are cut straight from the bytes: no copy of the text, nor of its lines, lives beside the table.
    Table table;
    table.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    int line = 0;
    eachPiece(text, '\n', [&](std::string_view row) {
        if (line++ < skipRows) return;
        auto& cells = table.emplace_back();
        cells.reserve(static_cast<size_t>(std::count(row.begin(), row.end(), '\t')) + 1);
        eachPiece(row, '\t', [&cells](std::string_view cell) { cells.emplace_back(cell); });
    });
    return table;
}
