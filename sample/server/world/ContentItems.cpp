#include "world/ContentItems.h"

#include <fstream>
#include <set>
#include <string>

#include "core/Log.h"

namespace standin::world {

namespace {

constexpr const char* kItemTable = VELTRANE_SAMPLE_TABLES_DIR "/item.csv";

// The first column of every row under the header line.
std::set<int> readItemIds() {
    std::set<int> ids;
    std::ifstream file(kItemTable);
    if (!file) {
        engine::log("[Server]the item table %s cannot be read: no item is known", kItemTable);
        return ids;
    }
    std::string line;
    std::getline(file, line);
    while (std::getline(file, line)) {
        try {
            ids.insert(std::stoi(line.substr(0, line.find('\t'))));
        } catch (const std::exception&) {
            // A blank or broken line names no item.
        }
    }
    return ids;
}

}  // namespace

bool isContentItem(int itemId) {
    static const std::set<int> ids = readItemIds();
    return ids.contains(itemId);
}

}  // namespace standin::world
