#pragma once

// The types of main-thread actions: who produces each and which scene acts on it is listed beside the value.
enum ActionType : int {
    ACTION_NETWORK = 1,                // socket manager thread: a received reply, for every scene
    ACTION_RES_UPDATE_PENDING = 5,     // resource-update screen OK: run the pending updates
    ACTION_RES_UPDATE_OTHER_PACK = 6,  // resource-update screen OK: update the other pack
    ACTION_RES_UPDATE_TEXT = 7,        // resource-update worker: progress text in sParam1
    ACTION_RES_UPDATE_VERSIONS = 8,    // resource-update worker: versions in iParam1, iParam2
    ACTION_RES_UPDATE_DONE = 9,        // resource update finished: to the title scene
    ACTION_GOTO_VILLAGE_LOADING = 10,  // to the town loading scene
    ACTION_TITLE_FLOW = 11,            // title, login, registration and channel login; sub-code in iParam1
    ACTION_STAT_BACK = 12,             // battle statistics screen, back button

    ACTION_OPEN_ARENA = 14,
    ACTION_CLOSE_ARENA = 15,
    ACTION_REFRESH_ARENA = 16,
    ACTION_FINISH_ARENA_BATTLE = 17,
    ACTION_OPEN_CHAT = 18,
    ACTION_CHAT_LINK_PRESSED = 19,
    ACTION_REFRESH_CHAT = 20,
    ACTION_OPEN_FRIENDS = 21,
    ACTION_CLOSE_FRIENDS = 22,
    ACTION_OPEN_CHAPTER_SELECT = 23,
    ACTION_CLOSE_CHAPTER_SELECT = 24,
    ACTION_OPEN_EQUIPMENT = 25,
    ACTION_CLOSE_EQUIPMENT = 26,
    ACTION_OPEN_TEAM_SELECT = 27,
    ACTION_CLOSE_TEAM_SELECT = 28,
    ACTION_OPEN_BAG = 29,
    ACTION_CLOSE_BAG = 30,
    ACTION_OPEN_FAST_BATTLE = 31,
    ACTION_CLOSE_FAST_BATTLE = 32,
    ACTION_OPEN_MISSION_LIST = 33,
    ACTION_CLOSE_MISSION_LIST = 34,
    ACTION_OPEN_PUB = 35,
    ACTION_REFRESH_PUB = 36,
    ACTION_CLOSE_PUB = 37,
    ACTION_OPEN_FRAGMENT_DRAW = 38,
    ACTION_CLOSE_FRAGMENT_DRAW = 39,
    ACTION_OPEN_CHARACTER_VIEW = 40,
    ACTION_CLOSE_CHARACTER_VIEW = 41,
    ACTION_OPEN_SKILLS = 42,
    ACTION_CLOSE_SKILLS = 43,
    ACTION_OPEN_ALCHEMY = 44,
    ACTION_OPEN_VIP = 45,
    ACTION_OPEN_POWER_CHARGE = 46,
    ACTION_OPEN_BULLETIN = 47,
    ACTION_OPEN_DAILY_REWARDS = 48,
    ACTION_RUNNINGS_MISSION_INFO = 49,  // runnings layer: the mission information animation
    ACTION_OPEN_PENDING_VIEW = 50,
    ACTION_RECONNECT = 51,           // socket reader thread: start the reconnect
    ACTION_OPENING_STORY_DONE = 52,  // opening story: to the town loading scene
    ACTION_SHOW_TOWN_MENUS = 53,
    ACTION_UNZIP_DEFAULT_DONE = 55,  // unzip worker: resource check to step 4
    ACTION_UNZIP_OTHER_DONE = 56,    // to step 5
    ACTION_UNZIP_TABLE_DONE = 57,    // to step 6
    ACTION_UNZIP_PROGRESS = 58,      // per file, progress in iParam1
    ACTION_UNZIP_SOUND_DONE = 59,    // to step 7
    ACTION_SETTINGS_LOADED = 60,     // resource check to step 8
    ACTION_COPY_RESOURCES_DONE = 61,
    ACTION_REFRESH_PLAYER_INFO = 62,
    ACTION_CLEAR_WORLD_BOSS = 63,    // clear the world-boss state, then town button action 35
    ACTION_LOGOUT = 63,              // account popups, channel SDK: the town logs out (the action above)
    ACTION_RES_UPDATE_FAILED = 64,   // resource-update worker: download failure
    ACTION_REQUEST_UNSENT = 65,      // connection: a request found no connection; the busy indicator goes
    ACTION_BATTLE_MAP_JUMP = 10001,  // classic-battle map: jump to a battle stage
    ACTION_BATTLE_BACK = 10002,      // classic battle screen, back button
};

// Sub-codes of ACTION_TITLE_FLOW (iParam1), all answered by the title scene.
enum TitleFlowCode : int {
    TITLE_FLOW_SERVER_CHOSEN = 0,  // the server list closed: connect and log in (1 and 2 do the same)
    TITLE_FLOW_SERVER_CHOSEN_1 = 1,
    TITLE_FLOW_SERVER_CHOSEN_2 = 2,
    TITLE_FLOW_REQUEST_LOGIN = 18,  // a login token is stored: fetch the played-server list with it
    TITLE_FLOW_ACCOUNT_LOGIN = 20,  // open the account login popup
};
