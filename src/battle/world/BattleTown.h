#pragma once

// The kind of town a battle was entered from; boss towns change the battle's start view, its monsters and its end.
enum TOWN_KIND : int {
    TOWN_KIND_NORMAL = 0,
    TOWN_KIND_WORLD_BOSS = 2,
    TOWN_KIND_SINGLE_BOSS = 4,
};

// The kind of town the current fight is played from, as its rules tell; a plain town until a mode hands its rules.
TOWN_KIND battleTownKind();
inline bool isBossTown() {
    const TOWN_KIND kind = battleTownKind();
    return kind == TOWN_KIND_WORLD_BOSS || kind == TOWN_KIND_SINGLE_BOSS;
}
