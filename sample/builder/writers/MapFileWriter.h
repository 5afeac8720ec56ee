#pragma once

#include <string>
#include <vector>

#include "writers/Bytes.h"

// Writes map files: defaults as texts, tile layers, walkability bits, points and NPCs, and an optional event
// section whose roots carry the story scripts that the story's own writer makes.
namespace samplewriters {

struct MapFragment {
    int id = 0;
    std::string name;
    int extra = 0;
};

// Fragment 0 is an empty cell and writes one byte; any other writes its tile index too.
struct MapCell {
    int fragment = 0;
    int tile = 0;
};

// A point when id is 100 or below (type, id, gx, gy only), otherwise an NPC.
struct MapNpc {
    int type = 1;
    int id = 0;
    std::string name;
    int gx = 0;
    int gy = 0;
    int dir = 0;
    std::string monsterId;
    int faction = 0;
};

// A root of the event section; a root of tag 4 carries its top-level records (a story script's bytes).
struct MapEventRoot {
    int key = 0;
    int tag = 4;
    int length = 0;
    int records = 0;
    packbytes::Bytes script;
};

struct MapFile {
    // Section 1, as texts: start column, start row, style, zoom, background, middle.
    std::string startX = "0", startY = "0", style = "0", zoom = "1", background = "0", middle = "0";
    int layers = 1, cols = 0, rows = 0;
    std::vector<MapFragment> fragments;
    // layers × rows × cols cells, layer by layer, row by row.
    std::vector<MapCell> cells;
    // rows × cols flags, row by row; true is blocked.
    std::vector<bool> blocked;
    std::vector<MapNpc> npcs;
    bool withEvents = false;
    std::vector<MapEventRoot> eventRoots;
};

packbytes::Bytes mapFileBytes(const MapFile& map);

// Reads the text description of a map; the first fault goes to error. Lines (blank and "#" lines skipped):
//   defaults START_COLUMN START_ROW STYLE ZOOM BACKGROUND MIDDLE
//   fragment ID NAME
//   cell CHAR FRAGMENT TILE open|blocked        (a legend entry for the rows)
//   row CHARS                                   (one row of the single layer, one legend character per cell)
//   point ID COLUMN ROW
//   npc TYPE ID COLUMN ROW DIR MONSTER FACTION NAME...
//   story begin|end ... end                     (a story script, see parseStoryLines; the map gets events)
bool parseMapText(const std::string& text, MapFile& map, std::string& error);

}  // namespace samplewriters
