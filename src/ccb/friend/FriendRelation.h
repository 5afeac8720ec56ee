#pragma once

// Another player's relation to the viewer, as a player record carries it and as a relation change sends it, and the
// server's lists that the friends window shows.
namespace relation {

enum Relation : int { kFriend = 2, kNone = 0, kBlacklisted = -1, kSpecialAccount = 5 };

// The lists: friends, those who asked to be the player's friend, those the player met lately, players without a
// relation to meet, and the blacklist.
enum List : int { kFriends = 2, kRecent = 4, kRequests = 1, kStrangers = 0, kBlacklist = -1 };

}  // namespace relation
