#pragma once

// What the upper layers hand the layers below them, once, before the game's first scene: the tutorials' overlay and
// their view of the town, the story's HUD and result scene, the boss modes' view of the town and their leave question,
// the unlock rules' and the character table's view of the player, and the names the missions quote. Every road into the
// game installs them: the launchers, and the test and benchmark programs. Installing again replaces them with equal
// ones.
class LayerHooks {
public:
    static void install();
};
