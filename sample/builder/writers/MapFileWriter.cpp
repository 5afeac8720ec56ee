/*
 * Reads a map from a line-based text and lays a map out as big-endian bytes. parseMapText walks
 * the lines and hands each to parseLine, or to parseStory for a block that spans several lines;
 * both fill the same MapFile. mapFileBytes then writes that structure in a fixed order of
 * sections, several of which vary in length with their content. The two directions share the point
 * id limit, which decides both the text lines an id may appear on and the record form it gets.
 */
#include "writers/MapFileWriter.h"

#include <map>
#include <sstream>

#include "writers/StoryScriptWriter.h"

namespace samplewriters {

namespace {

// Ids up to and including this one are bare points with a short record; higher ids get the full
// record with name and details.
constexpr int kLastPointId = 100;
constexpr int kPlaceType = 2;
constexpr int kExtraShortType = 3;

// The record's length depends on the id, then on the type. A point takes 7 bytes: type 1, id 2,
// column 2, row 2. A full record with a five-letter name takes 25 bytes as a place; other types go
// on with the monster id and faction.
void putNpc(packbytes::Bytes& out, const MapNpc& npc) {
    packbytes::putBE(out, static_cast<uint8_t>(npc.type), 1);
    packbytes::putBE(out, static_cast<uint16_t>(npc.id), 2);
    if (npc.id <= kLastPointId) {
        packbytes::putBE(out, static_cast<uint16_t>(npc.gx), 2);
        packbytes::putBE(out, static_cast<uint16_t>(npc.gy), 2);
        return;
    }
    packbytes::putString(out, npc.name);
    packbytes::putBE(out, static_cast<uint16_t>(npc.gx), 2);
    packbytes::putBE(out, static_cast<uint16_t>(npc.gy), 2);
    out.insert(out.end(), {0, 0, static_cast<uint8_t>(npc.dir), 0, 0, 0, 0, 0});
    if (npc.type == kPlaceType) {
        out.insert(out.end(), {0, 0, 0});
        return;
    }
    packbytes::putString(out, npc.monsterId);
    out.insert(out.end(), {0, static_cast<uint8_t>(npc.faction), 0, 0});
    if (npc.type == kExtraShortType) out.insert(out.end(), {0, 0});
}

// A cell of fragment 0 is a single byte without a tile, so cells have no fixed stride: fragment 0
// followed by fragment 3 tile 7 gives 0, 3, 7.
void putCells(packbytes::Bytes& out, const MapFile& map) {
    for (const MapCell& cell : map.cells) {
        out.push_back(static_cast<uint8_t>(cell.fragment));
        if (cell.fragment != 0) out.push_back(static_cast<uint8_t>(cell.tile));
    }
    // One bit per cell, lowest bit first, rounded up to whole bytes. Ten cells take two bytes, and
    // cell 9 is bit 1 of the second.
    std::vector<uint8_t> bits((map.blocked.size() + 7) / 8, 0);
    for (size_t k = 0; k < map.blocked.size(); ++k)
        if (map.blocked[k]) bits[k / 8] |= static_cast<uint8_t>(1u << (k % 8));
    out.insert(out.end(), bits.begin(), bits.end());
}

}  // namespace

packbytes::Bytes mapFileBytes(const MapFile& map) {
    packbytes::Bytes out;
    for (const std::string* text : {&map.startX, &map.startY, &map.style, &map.zoom, &map.background, &map.middle})
        packbytes::putString(out, *text);
    // Each of these takes one byte, so layers, columns, rows and the number of fragments must stay
    // within 0 to 255.
    out.insert(out.end(), {static_cast<uint8_t>(map.layers), static_cast<uint8_t>(map.cols),
                           static_cast<uint8_t>(map.rows), static_cast<uint8_t>(map.fragments.size())});
    for (const MapFragment& fragment : map.fragments) {
        out.push_back(static_cast<uint8_t>(fragment.id));
        packbytes::putString(out, fragment.name);
        out.push_back(static_cast<uint8_t>(fragment.extra));
    }
    putCells(out, map);
    packbytes::putBE(out, static_cast<uint16_t>(map.npcs.size()), 2);
    for (const MapNpc& npc : map.npcs) putNpc(out, npc);
    // A map without events ends right after its npcs, with not even a zero count.
    if (!map.withEvents) return out;
    out.push_back(static_cast<uint8_t>(map.eventRoots.size()));
    // All keys and lengths come first as a table, and the bodies follow in a second pass in the
    // same order, so the loops cannot be merged. A key of -1 is stored as 255 and -2 as 254.
    for (const MapEventRoot& root : map.eventRoots) {
        out.push_back(static_cast<uint8_t>(root.key));
        packbytes::putBE(out, static_cast<uint32_t>(root.length), 4);
    }
    for (const MapEventRoot& root : map.eventRoots) {
        out.push_back(static_cast<uint8_t>(root.tag));
        // Only tag 4 is followed by a record count and script; any other root is its tag byte
        // alone.
        if (root.tag != 4) continue;
        packbytes::putBE(out, static_cast<uint32_t>(root.records), 4);
        out.insert(out.end(), root.script.begin(), root.script.end());
    }
    return out;
}

namespace {

struct Legend {
    MapCell cell;
    bool blocked = false;
};

// On false, why holds the reason. The map may already be partly changed by then, for example by
// the first words of a defaults line, so a failed map is not fit for use.
bool parseLine(const std::string& kind, std::istringstream& words, MapFile& map, std::map<char, Legend>& legend,
               std::string& why) {
    if (kind == "defaults") {
        if (words >> map.startX >> map.startY >> map.style >> map.zoom >> map.background >> map.middle) return true;
        why = "expected 'defaults START_COLUMN START_ROW STYLE ZOOM BACKGROUND MIDDLE'";
    } else if (kind == "fragment") {
        MapFragment fragment;
        if (words >> fragment.id >> fragment.name) {
            map.fragments.push_back(fragment);
            return true;
        }
        why = "expected 'fragment ID NAME'";
    } else if (kind == "cell") {
        std::string key, open;
        Legend entry;
        // The key is read as a string so that one longer than a single character is refused
        // instead of being split.
        if (words >> key >> entry.cell.fragment >> entry.cell.tile >> open && key.size() == 1 &&
            (open == "open" || open == "blocked")) {
            entry.blocked = open == "blocked";
            // A repeated character replaces the earlier entry for the rows that follow; rows
            // already read keep their copied cells.
            legend[key[0]] = entry;
            return true;
        }
        why = "expected 'cell CHAR FRAGMENT TILE open|blocked'";
    } else if (kind == "row") {
        std::string cells;
        words >> cells;
        // The first row sets the width. Cells are read as one word, so a space can never stand for
        // a cell.
        if (map.rows > 0 && static_cast<int>(cells.size()) != map.cols) {
            why = "every row has the width of the first";
            return false;
        }
        map.cols = static_cast<int>(cells.size());
        for (char c : cells) {
            // The legend is looked up at once, so a cell line has to come before the first row
            // using its character.
            const auto it = legend.find(c);
            if (it == legend.end()) {
                why = std::string("no legend entry for '") + c + "'";
                return false;
            }
            // Cells and blocked flags are pushed together, which keeps both lists on the same
            // index.
            map.cells.push_back(it->second.cell);
            map.blocked.push_back(it->second.blocked);
        }
        ++map.rows;
        return true;
    } else if (kind == "point") {
        MapNpc point;
        if (words >> point.id >> point.gx >> point.gy && point.id <= kLastPointId) {
            map.npcs.push_back(point);
            return true;
        }
        why = "expected 'point ID COLUMN ROW' with an id of 100 or below";
    } else if (kind == "npc") {
        MapNpc npc;
        // The name comes last because it takes the rest of the line, spaces included. A line with
        // no name fails here.
        if (words >> npc.type >> npc.id >> npc.gx >> npc.gy >> npc.dir >> npc.monsterId >> npc.faction &&
            npc.id > kLastPointId && std::getline(words >> std::ws, npc.name)) {
            map.npcs.push_back(npc);
            return true;
        }
        why = "expected 'npc TYPE ID COLUMN ROW DIR MONSTER FACTION NAME' with an id above 100";
    } else {
        why = "unknown line kind '" + kind + "'";
    }
    return false;
}

}  // namespace

namespace {

// The lines of a "story begin|end" block up to its closing "end", channels nested inside it.
bool readStoryBlock(std::istringstream& lines, int& number, std::vector<std::string>& block) {
    int depth = 0;
    std::string line;
    while (std::getline(lines, line)) {
        // The caller's line counter is moved along too, so numbers after the block stay right.
        ++number;
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "parallel" || kind == "sequence") ++depth;
        // The comparison uses the depth before it is lowered. For "parallel", "end", "end", the
        // first end meets depth 1 and is kept in the block, the second meets 0 and closes it
        // without being stored.
        if (kind == "end" && depth-- == 0) return true;
        block.push_back(line);
    }
    return false;
}

// Takes its further lines from the same stream as parseMapText, which then carries on after the
// block's end.
bool parseStory(std::istringstream& words, std::istringstream& lines, int& number, MapFile& map, std::string& why) {
    std::string which;
    words >> which;
    if (which != "begin" && which != "end") {
        why = "expected 'story begin' or 'story end'";
        return false;
    }
    std::vector<std::string> block;
    if (!readStoryBlock(lines, number, block)) {
        why = "a story block without its 'end'";
        return false;
    }
    StoryScript script;
    if (!parseStoryLines(block, script, why)) return false;
    MapEventRoot root;
    root.key = which == "begin" ? -1 : -2;
    root.records = script.records;
    // The size must be read before the next line moves the bytes away. It counts the script bytes
    // alone, not the tag or the record count.
    root.length = static_cast<int>(script.bytes.size());
    root.script = std::move(script.bytes);
    map.withEvents = true;
    map.eventRoots.push_back(std::move(root));
    return true;
}

}  // namespace

// Stops at the first fault. Rows, npcs and roots are appended to what the map already holds, so
// callers should pass a fresh one.
bool parseMapText(const std::string& text, MapFile& map, std::string& error) {
    std::map<char, Legend> legend;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        std::istringstream words(line);
        std::string kind, why;
        if (!(words >> kind) || kind.starts_with("#")) continue;
        const int first = number;
        const bool read =
            kind == "story" ? parseStory(words, lines, number, map, why) : parseLine(kind, words, map, legend, why);
        if (!read) {
            number = first;
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    if (map.rows == 0) error = "a map has at least one row";
    return map.rows > 0;
}

}  // namespace samplewriters
