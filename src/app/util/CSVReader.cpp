#include "app/util/CSVReader.h"

#include <cstring>

#include "app/util/StringUtil.h"

CSVReader::Table CSVReader::dataTo2DArray(const void* data, int length) { return dataTo2DArray(data, length, 0); }

CSVReader::Table CSVReader::dataTo2DArray(const void* data, int length, int skipRows) {
    if (data == nullptr || length < 1) return {};
    const auto* bytes = static_cast<const char*>(data);
    const void* zero = std::memchr(bytes, 0, static_cast<size_t>(length));
    const std::string text(bytes,
                           zero == nullptr ? static_cast<size_t>(length) : static_cast<const char*>(zero) - bytes);
    const auto lines = StringUtil::splitString(text, '\n');
    if (skipRows < 0 || static_cast<size_t>(skipRows) >= lines.size()) return {};
    Table table;
    table.reserve(lines.size() - static_cast<size_t>(skipRows));
    for (size_t i = static_cast<size_t>(skipRows); i < lines.size(); ++i)
        table.push_back(StringUtil::splitString(lines[i], '\t'));
    return table;
}
