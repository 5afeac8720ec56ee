#pragma once

// What the upper layers hand the layers below them, once, before the game's first scene: the tutorials' overlay and
// their view of the town, the story's HUD and result scene, the boss modes' view of the town and their leave question,
// the unlock rules' and the character table's view of the player, and the names the missions quote. GameHooks installs
// them with the core's hooks, before main, in every program that links the game. Installing again replaces them with
// equal ones.
class LayerHooks {
public:
    static void install();
};
