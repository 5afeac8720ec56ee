#pragma once

// The hooks through which the core and the connection reach the layers above them: the scene base's services, the
// names of the text markup, the player id of the connection's envelope, the zone report, the sounds of the resource
// updater and of the attack table, and the HTTP client of the table reader; and, through LayerHooks, what the
// screens hand the tutorials, the story, the boss modes and the data readers.
//
// The game library names this file's anchor in its link interface (src/CMakeLists.txt), so every program that links
// the game keeps it and has the hooks installed before main: the launchers, the tests, the benchmarks. Installing
// them again changes nothing.
class GameHooks {
public:
    static void install();
};
