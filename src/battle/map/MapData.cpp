/*
 * Parses a binary map file into start values, tile layers, a crossing grid, NPC records and, on
 * request, the begin and end story events. The sections have no index: one DataBlock cursor passes
 * through them all, so each must consume exactly its own bytes for the next to start in the right
 * place. SectionReader checks the bounds of the field reads, and the first section that fails ends
 * the load. The lookups at the end work on the stored results.
 */
#include "battle/map/MapData.h"

#include <algorithm>
#include <cstdint>

#include "app/archive/RandomReaderMgr.h"
#include "app/util/DataBlock.h"
#include "app/util/StringUtil.h"
#include "battle/world/FightRules.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "core/Missing.h"

namespace {

constexpr int kBitsPerByte = 8;

// Reads one section and remembers the first read that did not fit; later reads then give 0 and move nothing.
class SectionReader {
public:
    // The block is borrowed and its cursor shared, so a new reader continues where the last one
    // stopped. The cut flag is not shared: check done() before handing over to another reader.
    SectionReader(DataBlock& block, const char* section) : block_(block), section_(section) {}

    int u8() { return fits(1) ? block_.readByte() : 0; }
    int i8() { return fits(1) ? block_.readSignedByte() : 0; }
    int i16() { return fits(2) ? block_.readShort() : 0; }
    int i32() { return fits(4) ? block_.readInt() : 0; }
    std::string str() {
        // A 16-bit length precedes the characters, with no terminator expected: length 3 and "abc"
        // take 5 bytes. A zero or negative length is an empty string, not an error.
        const int count = i16();
        if (count < 1 || !fits(count)) return {};
        return std::string(reinterpret_cast<const char*>(block_.readData(static_cast<unsigned int>(count))),
                           static_cast<size_t>(count));
    }
    bool skip(int n) { return fits(n) && block_.incrementIndex(static_cast<unsigned int>(n)); }
    // True when every read fitted; otherwise logs where the data ends.
    bool done() const {
        if (!cut_) return true;
        engine::logError("[ERROR]MapData: the data ends inside the %s section at byte %u of %u", section_,
                         block_.index(), block_.size());
        return false;
    }
    bool ok() const { return !cut_; }

private:
    bool fits(int n) {
        // The flag is sticky: after one refusal even a read that would fit is refused, so later
        // fields cannot be filled from misplaced bytes and the cursor stays where done() reports
        // it.
        if (!cut_ && block_.available() >= n) return true;
        cut_ = true;
        return false;
    }

    DataBlock& block_;
    const char* section_;
    bool cut_ = false;
};

}  // namespace

MapData::MapData() = default;

MapData::~MapData() = default;

engine::Ref<MapData> MapData::loadMapDataFromFile(const std::string& name, bool withEvents) {
    auto map = engine::make<MapData>();
    // Callers get either a fully read map or null; a partly filled object is discarded here.
    if (!map->setData(name, withEvents, true)) return {};
    return map;
}

bool MapData::setData(const std::string& name, bool withEvents, bool flag2) {
    fileName_ = name;
    withEvents_ = withEvents;
    flag2_ = flag2;
    // Zero also serves as "not set" for setMapSceneType, which later fills these in.
    style_ = background_ = middle_ = 0;
    return readData();
}

bool MapData::readData() {
    engine::logDebug("read m2 file %s", fileName_.c_str());
    const auto bytes = RandomReaderMgr::instance().readTableFile(fileName_.c_str());
    if (!bytes || bytes->empty()) {
        engine::logMissing("readData error file = %s, size = %d", fileName_.c_str(),
                           bytes ? static_cast<int>(bytes->size()) : 0);
        return false;
    }
    DataBlock block(bytes->data(), static_cast<unsigned int>(bytes->size()));
    if (readBytes(block)) return true;
    engine::logError("[ERROR]MapData::readData the map file %s is malformed", fileName_.c_str());
    return false;
}

bool MapData::readBytes(DataBlock& block) {
    // The short-circuit order is the file order, and the crossing section also needs the grid size
    // that readMapData stores. Without events the remaining bytes are left unread.
    if (!readDefaultValue(block) || !readMapData(block) || !readCrossData(block) || !readNpcData(block)) return false;
    return !withEvents_ || readEventData(block);
}

bool MapData::readDefaultValue(DataBlock& block) {
    SectionReader in(block, "defaults");
    // These values are stored as text. The order of the declarations is the order of the bytes, so
    // they must not be rearranged.
    const std::string startX = in.str(), startY = in.str(), style = in.str(), zoom = in.str();
    const std::string background = in.str(), middle = in.str();
    if (!in.done()) return false;
    startPointX_ = StringUtil::intValue(startX.c_str(), 0);
    startPointY_ = StringUtil::intValue(startY.c_str(), 0);
    style_ = StringUtil::intValue(style.c_str(), 0);
    zoom_ = StringUtil::floatValue(zoom.c_str(), 0);
    background_ = StringUtil::intValue(background.c_str(), 0);
    middle_ = StringUtil::intValue(middle.c_str(), 0);
    engine::logDebug("startPointX = %s", startX.c_str());
    engine::logDebug("startPointY = %s", startY.c_str());
    engine::logDebug("style =  %s", style.c_str());
    engine::logDebug("zoom =  %s", zoom.c_str());
    engine::logDebug("middle =  %s", middle.c_str());
    engine::logDebug("background =  %s", background.c_str());
    return true;
}

bool MapData::readMapData(DataBlock& block) {
    SectionReader in(block, "tile layer");
    // Filled locally and moved into tileSet_ only after done(), so a truncated layer does not
    // replace the stored one.
    TileSetData set;
    set.layerCount = in.u8();
    set.mapCol = in.u8();
    set.mapRow = in.u8();
    const int fragmentCount = in.u8();
    for (int i = 0; i < fragmentCount && in.ok(); ++i) {
        TileFragment fragment;
        fragment.fragmentId = in.u8();
        fragment.fragmentName = in.str();
        fragment.fragmentExtra = in.u8();
        set.fragments.push_back(std::move(fragment));
    }
    const int cellCount = set.layerCount * set.mapRow * set.mapCol;
    for (int i = 0; i < cellCount && in.ok(); ++i) {
        TileData cell;
        cell.fragmentId = in.u8();
        // An empty cell is a single byte with no tile index after it, so cells vary in length: the
        // bytes 0, 5, 7 are two cells, one empty and one with fragment 5, tile 7.
        if (cell.fragmentId != 0) cell.tileIndex = in.u8();
        set.cells.push_back(cell);
    }
    if (!in.done()) return false;
    tileSet_ = std::move(set);
    gridCols_ = tileSet_.mapCol;
    gridRows_ = tileSet_.mapRow;
    return true;
}

bool MapData::readCrossData(DataBlock& block) {
    crossList_.clear();
    // A town's size comes from outside: counted wide, so that a size beyond what the bytes hold is refused, not
    // overflowed.
    const std::int64_t wideCells =
        std::int64_t{std::max(0, tileSet_.mapRow)} * std::int64_t{std::max(0, tileSet_.mapCol)};
    // Rounds up to whole bytes: 5 columns by 6 rows are 30 cells, which need 4 bytes.
    const std::int64_t wideBytes = (wideCells + kBitsPerByte - 1) / kBitsPerByte;
    if (wideBytes > block.available()) {
        engine::logError("[ERROR]MapData: the data ends inside the crossing section: %lld bytes wanted, %d left",
                         static_cast<long long>(wideBytes), block.available());
        return false;
    }
    const int cells = static_cast<int>(wideCells);
    const int byteCount = static_cast<int>(wideBytes);
    const unsigned char* bits = byteCount > 0 ? block.readData(static_cast<unsigned int>(byteCount)) : nullptr;
    crossList_.reserve(static_cast<size_t>(cells));
    for (int k = 0; k < cells; ++k) {
        // One bit per cell, row by row, lowest bit first, and a set bit blocks. With 5 columns, k
        // = 13 is bit 5 of byte 1 and describes column 3, row 2.
        const bool blocked = (bits[k / kBitsPerByte] >> (k % kBitsPerByte)) & 1;
        crossList_.push_back({k % tileSet_.mapCol, k / tileSet_.mapCol, !blocked});
    }
    crossDebug();
    return true;
}

void MapData::crossDebug() const {
    for (int row = 0; row < tileSet_.mapRow; ++row) {
        std::string line;
        for (int column = 0; column < tileSet_.mapCol; ++column) {
            if (column > 0) line += '\t';
            // Prints 1 for blocked, the same sense as the file's bits and the opposite of
            // canCross.
            line += canCrossWith(row, column) ? '0' : '1';
        }
        engine::logDebug("%s", line.c_str());
    }
    engine::logDebug("##############crossDebug");
}

bool MapData::readNpcData(DataBlock& block) {
    npcs_.clear();
    SectionReader in(block, "npc");
    const int count = in.i16();
    // Checked before the count is used, so a truncated count is not mistaken for zero NPCs.
    if (!in.done()) return false;
    engine::logDebug("npcNum = %d", count);
    if (count < 0) {
        engine::logError("[ERROR]MapData: negative npc count %d", count);
        return false;
    }
    for (int i = 0; i < count; ++i)
        if (!readNpcRecord(block)) return false;
    return true;
}

// Records have two layouts, chosen by id. Up to kLastPointId a record is a bare point of 7 bytes:
// type, id, gx and gy. Above that come a name, direction, reserved fields and a tail that depends
// on the type. Reserved fields still have to be read, because they move the cursor.
bool MapData::readNpcRecord(DataBlock& block) {
    enum { NPC_TYPE_PLACE = 2, NPC_TYPE_WITH_EXTRA_SHORT = 3 };
    SectionReader in(block, "npc");
    NpcData npc;
    npc.npcType = in.u8();
    npc.npcId = in.i16();
    if (npc.npcId <= kLastPointId) {
        npc.gx = in.i16();
        npc.gy = in.i16();
        // Points with an id below 1 are consumed but not stored, so getNpcOneData does not find
        // them.
        if (in.ok() && npc.npcId >= 1) npcs_.push_back(npc);
        return in.done();
    }
    npc.npcName = in.str();
    npc.gx = in.i16();
    npc.gy = in.i16();
    npc.reserved1 = in.u8();
    npc.reserved2 = in.u8();
    npc.npcDir = in.u8();
    npc.reserved3 = in.u8();
    npc.reserved4 = in.i16();
    npc.reserved5 = in.i16();
    if (npc.npcType == NPC_TYPE_PLACE) {
        // The result can be ignored: a skip past the end sets the cut flag, and done() below
        // reports it.
        in.skip(3);
    } else {
        npc.monsterId = StringUtil::intValue(in.str().c_str(), 0);
        in.skip(1);
        npc.npcFaction = in.i8();
        npc.reserved6 = in.u8();
        in.skip(npc.npcType == NPC_TYPE_WITH_EXTRA_SHORT ? 3 : 1);
    }
    if (in.ok()) npcs_.push_back(std::move(npc));
    return in.done();
}

// A table of keys and lengths comes first, followed by the root bodies in the same order, so the
// whole table is read before any body. The lengths are only logged; the cursor advances by what
// each root actually reads.
bool MapData::readEventData(DataBlock& block) {
    SectionReader in(block, "event");
    const int rootCount = in.u8();
    if (!in.done()) return false;
    if (rootCount == 0) {
        engine::log("readEventData error eventNum = %d", rootCount);
        return true;
    }
    if (rootCount > kMostEventRoots) {
        engine::logError("[ERROR]MapData::readEventData %d event roots, a map holds %d at most", rootCount,
                         kMostEventRoots);
        return false;
    }
    std::vector<int> keys;
    for (int i = 0; i < rootCount; ++i) {
        keys.push_back(in.i8());
        const int length = in.i32();
        if (in.ok()) engine::logDebug("parentId=%d, eventLength=%d", keys.back(), length);
    }
    if (!in.done()) return false;
    for (const int key : keys)
        if (readEventRoot(block, key) == ROOT_FAILED) return false;
    return true;
}

MapData::RootRead MapData::readEventRoot(DataBlock& block, int key) {
    SectionReader in(block, "event");
    const int tag = in.u8();
    if (!in.done()) return ROOT_FAILED;
    // With any other tag the root ends at this byte and counts as read, leaving no event behind.
    if (tag != kRootWithChildren) return ROOT_READ;
    // The script is read from the same block whatever the key, since the next root follows it;
    // only the begin and end keys keep the result. A World must exist by this point.
    engine::Ref<engine::Object> root = World::instance()->rules().readStoryScript(block, key);
    if (!root) {
        engine::logError("[ERROR]MapData: the story script of event root %d is rejected", key);
        return ROOT_FAILED;
    }
    if (key == kBeginEventKey) {
        engine::logDebug("set mBeginEvent");
        beginEvent_ = root;
    } else if (key == kEndEventKey) {
        engine::logDebug("set mEndEvent");
        endEvent_ = root;
    }
    return ROOT_READ;
}

bool MapData::canCrossWith(int row, int column) const {
    // Cells outside the grid count as impassable, so callers need not check the map's edges
    // themselves.
    if (row < 0 || column < 0 || row >= tileSet_.mapRow || column >= tileSet_.mapCol) return false;
    const size_t k = static_cast<size_t>(row) * static_cast<size_t>(tileSet_.mapCol) + static_cast<size_t>(column);
    if (k >= crossList_.size()) return false;
    const CrossData& cell = crossList_[k];
    return cell.y == row && cell.x == column && cell.canCross;
}

const NpcData* MapData::getNpcOneData(int id) const {
    // With duplicate ids the first record in file order wins. The pointer refers into npcs_, so it
    // is valid only until that list changes or the map is destroyed.
    const auto it = std::find_if(npcs_.begin(), npcs_.end(), [id](const NpcData& npc) { return npc.npcId == id; });
    return it == npcs_.end() ? nullptr : &*it;
}

engine::Point MapData::getNpcPoint(int id) const {
    const NpcData* npc = getNpcOneData(id);
    // The grid coordinates are returned unscaled. An unknown id yields a default point, so use
    // getNpcOneData where absence matters.
    return npc ? engine::Point(static_cast<float>(npc->gx), static_cast<float>(npc->gy)) : engine::Point();
}

void MapData::setMapSceneType(int type) {
    // Call this once per load: the first call turns a zero middle into -1, which Map takes as no
    // middle picture, but a second call would replace that -1 with the scene type.
    if (style_ == 0) style_ = type;
    if (background_ == 0) background_ = type;
    middle_ = middle_ == 0 ? -1 : type;
}
