#pragma once

#include <optional>
#include <string>
#include <vector>

#include "protocol/FightProto.pb.h"
#include "standin/CommandRouter.h"

namespace standin {

// The chapter fight: its start (1008) takes the fight's energy and gives the team's fight set-up with a fresh log id
// and seed; its upload (1009) is checked against them (the log id, and that the last random value is that draw of the
// seed) before it pays coins and exp, the new coins pushed before the reply; the reward-card draw after it (1548) names
// the card each pick reveals and the gem price of one more.
void addBattleHandlers(CommandRouter& router);

// A chapter fight has the chapter's reward cards and the buffers of its team; a campaign fight has no cards and the
// buffers of every character, since the campaign may call any of them in when its team falls.
enum class FightKind { Chapter, Campaign };

// The fight of a sample chapter for the given fighters and reserves (job or -1 each, three of each sent), with a
// fresh log id and seed; the role keeps it as its open fight. Nothing for an unknown chapter.
std::optional<pb::FightInfo> openChapterFight(world::Role& role, int chapterId, const std::vector<int>& fights,
                                              const std::vector<int>& reserves, FightKind kind);
// Closes the role's open fight with its upload and pays it (coins and exp for the role's team when it was won);
// nothing, with the reason, when the upload is not of that fight or does not add up.
std::optional<pb::FightItem> closeChapterFight(world::Role& role, const pb::FightResult& upload, std::string& refusal);
// Counts a won fight of a chapter's section, played or swept, with the monsters it killed, towards the achievements
// and the board's chapter mission.
void countChapterWin(world::Role& role, int sectionId, const std::vector<int>& killed);
// The server's own status update message, sent before a reply whose currencies changed.
pb::Result playerStatusPush(const pb::PlayerStatus& status);
// The server's own characters' record, sent before a reply that changed a character outside a fight's result.
pb::Result characterStatusPush(const world::Role& role);
// The fight values of the role's team, in team order, as a plain chapter fight gives them; the boss fights use them.
std::vector<pb::PbCharacterBuffer> teamBuffers(const world::Role& role);

// The fight's pairs of each hero (by the job's unit id) with each of the monsters, with no chance of a dodge, a hard
// strike or a block; the game loads the attack sounds of the units they name.
std::vector<pb::PbMonsterData> monsterPairs(const google::protobuf::RepeatedPtrField<pb::PbCharacterBuffer>& heroes,
                                            const std::vector<int>& monsters);

}  // namespace standin
