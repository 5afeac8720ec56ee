#pragma once

#include <string>
#include <vector>

#include "writers/Bytes.h"

// Writes story scripts: event records as the event section of a map file carries them (a type byte, then that
// type's parameters), and reads the script blocks of a map description.
namespace samplewriters {

// A record list of a root: the count of top-level records and their bytes.
struct StoryScript {
    int records = 0;
    packbytes::Bytes bytes;
};

// One record each. A speaker name or head of "" / -1 leaves its flag clear; position bit 2 puts the portrait on
// the left.
packbytes::Bytes speechRecord(const std::string& text, int actor, const std::string& name, int head, int position);
packbytes::Bytes systemMessageRecord(const std::string& text);
packbytes::Bytes moveCameraRecord(int npc, int speed);
packbytes::Bytes lockCameraRecord(int npc);
packbytes::Bytes unlockCameraRecord();
packbytes::Bytes blackBarsRecord();
packbytes::Bytes flashRecord(int count, int stopFrame);
packbytes::Bytes walkRecord(int npc, int targetKey);
packbytes::Bytes emoteRecord(int npc, int face, int times);
packbytes::Bytes zoomRecord(const std::string& factor);
packbytes::Bytes delayRecord(int milliseconds);
// A channel (17 parallel, 18 sequence) or another list record (27) around its children.
packbytes::Bytes listRecord(int type, const std::vector<packbytes::Bytes>& children);

// Reads the lines of one script block (without its "story" and closing "end" lines). One record to a line:
//   speech ACTOR left|right HEAD|- NAME...|- : TEXT     (pages of TEXT split at "#p")
//   message : TEXT                                      (pages split at "#P")
//   bars | unlock | lock NPC | camera NPC SPEED | zoom FACTOR | flash COUNT STOP | walk NPC POINT
//   emote NPC FACE TIMES | delay MILLISECONDS
//   parallel | sequence      ... end
// False with the reason in error on the first bad line.
bool parseStoryLines(const std::vector<std::string>& lines, StoryScript& script, std::string& error);

}  // namespace samplewriters
