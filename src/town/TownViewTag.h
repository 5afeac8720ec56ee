#pragma once

// The tags under which the town scene keeps its popups as children. A popup the town opens names its own as
// kTownTag; the scene takes a child under a tag only when it is of that popup's class.
namespace town {

enum ViewTag : int {
    kTagArena = 100001,
    kTagArenaFight = 100002,
    kTagFriend = 100003,
    kTagChat = 100004,
    kTagMysteryShop = 100005,
    kTagSelectChapter = 100006,
    kTagEquip = 100007,
    kTagFastBattle = 100008,
    kTagNormalShop = 100009,
    kTagMissionList = 100010,
    kTagPub = 100011,
    kTagSelectPlayer = 100012,
    kTagFragmentDraw = 100013,
    kTagPlayerView = 100014,
    kTagSkill = 100015,
    kTagBulletin = 100016,
    kTagDailyReward = 100017,
    kTagBag = 100018,
};

}  // namespace town
