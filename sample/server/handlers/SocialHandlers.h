#pragma once

#include "protocol/UserProto.pb.h"
#include "standin/CommandRouter.h"
#include "world/SocialRecord.h"

namespace standin {

// Chat and friends among the town's walkers: a chat line (1006; a private line to a walker is kept and answered in
// the next town poll, and no line is sent back to its own sender), the lists of the friends window (1050: friends,
// requests, recent contacts, players to meet, the blacklist), a relation change (1051, the relation in the index),
// a private conversation (1053, newest line first), a friend request by name (1061), another player's information
// and the comparison with him (1062, 1063), the pages of system messages (1064, newest first, page 0 the newest),
// and the gifts of life: those left (1142) and a gift (1057, options 2 and 3 for 5 and 30 gems).
void addSocialHandlers(CommandRouter& router);

// The walker's greeting that opens a role's private conversations, the first line he kept for it: the role's social
// record is started first when it is not yet (its first friend, request and talker). The town's first poll of a
// session hands it to the client, so that the chat window's private tab has its partner from the start.
pb::PbChatMessage privateWelcome(world::SocialRecord& social);

}  // namespace standin
