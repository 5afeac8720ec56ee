#include "handlers/BattleHandlers.h"

#include <algorithm>
#include <array>
#include <map>
#include <optional>
#include <utility>

#include "core/Log.h"
#include "handlers/BagHandlers.h"
#include "handlers/ChapterHandlers.h"
#include "handlers/RewardHandlers.h"
#include "handlers/RunningsHandlers.h"
#include "handlers/SkillHandlers.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "world/FightRecord.h"
#include "world/MissionProgress.h"
#include "world/RoleProgress.h"

namespace standin {

namespace {

// The sample chapters: their fields in sub-chapter order and the reward cards of a win, by the sample tables; the
// story maps played before the first field and after the last, where the chapter has them.
struct SampleChapter {
    int id;
    std::vector<const char*> fields;
    std::vector<std::pair<int, int>> boxes;  // item id, count
    int coins;
    // How much harder than his town values the team fights: the sample chapters are won by one hero, but the
    // spiders' hollow cannot be cleared before its time runs out.
    int attackFactor = 10;
    int hpFactor = 10;
    const char* startStory = nullptr;
    const char* endStory = nullptr;
    // The coins a monster of each round drops; none where empty.
    std::vector<int> roundCoins = {};
    // The heroes' MP at the start: the tutorial fight asks for a skill at once.
    int mpAtStart = 0;
};
const std::vector<SampleChapter>& sampleChapters() {
    static const std::vector<SampleChapter> chapters = {
        // The training field of the first fight: each of its three monsters drops a coin for the tutorial to pick.
        {1, {"field_training.m2"}, {{7001, 1}, {9003, 1}}, 60, 10, 10, nullptr, nullptr, {5, 5, 5}, 300},
        {101, {"field_1.m2"}, {{7001, 2}, {3011, 1}, {9003, 3}}, 120},
        {102,
         {"field_1.m2", "field_2.m2"},
         {{7001, 1}, {3021, 1}},
         200,
         10,
         10,
         "story_102_start.m2",
         "story_102_end.m2"},
        {103, {"field_2.m2"}, {}, 150},
        {104, {"field_2.m2"}, {}, 150, 0, 100},
        // Emberhold: the gate, the forge's warlord, the crypt's zombie and the roost's wyrm.
        {201, {"field_1.m2"}, {}, 250},
        {202, {"field_1.m2"}, {}, 300},
        {203, {"field_1.m2"}, {}, 350},
        {204, {"field_1.m2"}, {}, 400},
    };
    return chapters;
}

// What the first win of a section gives: the drop that its row of the chapter drop table lists after the red potion,
// which every win drops; the section's information shows both.
constexpr std::array<std::pair<int, int>, 9> kFirstClearItems{{
    {1, 9003},
    {101, 3011},
    {102, 3021},
    {103, 3031},
    {104, 3041},
    {201, 9007},
    {202, 9011},
    {203, 9005},
    {204, 9010},
}};

int firstClearItemOf(int chapterId) {
    for (const auto& [chapter, item] : kFirstClearItems)
        if (chapter == chapterId) return item;
    return 0;
}

const SampleChapter* chapterOf(int id) {
    for (const SampleChapter& chapter : sampleChapters())
        if (chapter.id == id) return &chapter;
    return nullptr;
}

constexpr int kTeamSize = 3;
constexpr int kFirstSeed = 7919;
constexpr int kPickPrice = 10;
// The experience of a won fight, which the team and each of its fighters gain alike.
constexpr int kFightExp = 20;
constexpr int kDropItem = 7001;
constexpr int kStatusWon = 1;
constexpr int kGradeLost = -2;
constexpr int kGradeEscaped = -1;
constexpr int kGradeA = 2;
constexpr int kGradeS = 3;
constexpr int kFightMp = 300;
// A fighter's MP refills by this much a second and by this much for each blow it lands, so the skill is
// ready after a few seconds of a fight.
constexpr int kMpPerSecond = 10;
constexpr int kMpPerBlow = 2;

// The sample's active skills, as the server grants them at skill level 1: the "Rise" row of each job's pair in the
// skill table (a defence raise at half the chance, 2.5 points for 6 seconds, for 30 MP).
constexpr int kAbilityRaise = 2;
constexpr float kAbilityRate = 0.5f;
constexpr float kAbilityValuePerLevel = 2.5f;
constexpr float kAbilityDuration = 6.0f;
constexpr int kAbilityMpUse = 30;

void grantActiveSkill(pb::PbSkillAbility& ability, const pb::PlayerCharacterInfo& character) {
    ability.set_skillid(character.skillid());
    if (character.skillid() == 0) return;
    ability.set_abilitytype(kAbilityRaise);
    ability.set_abilityrate(kAbilityRate);
    ability.set_abilityvalue(kAbilityValuePerLevel * static_cast<float>(character.skilllevel()));
    ability.set_abilityduration(kAbilityDuration);
    ability.set_incrementattpercent(0.0f);
    ability.set_incrementrate(0.0f);
    ability.set_mpuse(kAbilityMpUse);
}

Reply noRole() { return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet"); }

pb::Result statusPush(const pb::PlayerStatus& status) {
    pb::Result push;
    push.set_cmd(pb::CmdTypePlayerStatusUpdate);
    push.set_code(pb::CODE_SUCCESS);
    push.set_obj(protocol::serializePartial(status));
    return push;
}

pb::PbCharacterBuffer bufferOf(const pb::PlayerCharacterInfo& character, const SampleChapter& chapter) {
    pb::PbCharacterBuffer buffer;
    buffer.set_id(character.characherid());
    buffer.set_level(character.level());
    buffer.set_hp(character.hp() * chapter.hpFactor);
    buffer.set_attackbasic(character.attack() * chapter.attackFactor);
    buffer.set_attackskill(character.attack() * chapter.attackFactor);
    buffer.set_attackskill2(character.attack() * chapter.attackFactor);
    buffer.set_defensebasic(character.defense());
    buffer.set_defenseskill(character.defenseskill());
    buffer.set_mpresume(kMpPerSecond);
    buffer.set_mpattack(kMpPerBlow);
    buffer.set_mpdefense(kMpPerBlow);
    for (auto setter : {&pb::PbCharacterBuffer::set_attackcs, &pb::PbCharacterBuffer::set_blockvalue,
                        &pb::PbCharacterBuffer::set_defensecs, &pb::PbCharacterBuffer::set_csvalue})
        (buffer.*setter)(0);
    buffer.set_mpaddonstart(chapter.mpAtStart);
    buffer.set_mpmax(kFightMp);
    buffer.set_blockcoefficient(0);
    buffer.set_mirrorrate(0);
    buffer.set_mirroratt(0);
    buffer.set_cscoe(character.cscoe());
    buffer.set_eququality(1);
    grantActiveSkill(*buffer.mutable_activeskillability(), character);
    return buffer;
}

// The team of the role: the characters marked as fighting, in their places; -1 for an empty place.
std::vector<int> teamOf(const world::Role& role) {
    std::vector<int> team(kTeamSize, -1);
    for (const pb::PlayerCharacterInfo& character : role.characters)
        if (character.status() == 1 && character.idx() >= 0 && character.idx() < kTeamSize)
            team[static_cast<std::size_t>(character.idx())] = character.characherid();
    return team;
}

// The monsters of each sample chapter's rounds, as sample/content/tables/chapterMonster.csv gives them for the
// chapter's channels.
const std::map<int, std::vector<int>>& chapterMonsters() {
    static const std::map<int, std::vector<int>> monsters = {
        {1, {1001, 1013}},
        {101, {1001, 1002}},
        {102, {1003, 1004, 1005}},
        {103, {1002}},
        {104, {1006, 1007}},
        {201, {1009, 1102, 1104, 1105}},
        // The forge fields no saw: a saw never falls, and the forge has no time limit.
        {202, {1011, 1101, 1103}},
        {203, {1005, 1107}},
        {204, {1010, 1108}},
    };
    return monsters;
}

constexpr int kPlayerModelBase = 60000;

// The pairs of each fighting hero with each monster of the chapter.
void addMonsterPairs(pb::FightInfo& info, int chapterId) {
    const auto monsters = chapterMonsters().find(chapterId);
    if (monsters == chapterMonsters().end()) return;
    for (pb::PbMonsterData& pair : monsterPairs(info.characterbuffer(), monsters->second))
        *info.add_monsterdatas() = std::move(pair);
}

pb::FightInfo fightInfoOf(const world::Role& role, const SampleChapter& chapter, const world::FightRecord& fight,
                          const std::vector<int>& fights, const std::vector<int>& reserves, FightKind kind) {
    pb::FightInfo info;
    info.set_logid(fight.logId);
    info.set_fightrandom(fight.seed);
    info.set_itemrandom(fight.seed + 1);
    info.set_canskipstartstory(true);
    info.set_sectionid(chapter.id);
    info.set_sectionhppercent(100);
    for (int i = 0; i < kTeamSize; ++i) {
        const auto at = static_cast<std::size_t>(i);
        info.mutable_characterstatus()->add_fights(at < fights.size() ? fights[at] : -1);
        info.mutable_characterstatus()->add_reserve(at < reserves.size() ? reserves[at] : -1);
    }
    const auto inTeam = [&](int job) {
        return kind == FightKind::Campaign || std::find(fights.begin(), fights.end(), job) != fights.end() ||
               std::find(reserves.begin(), reserves.end(), job) != reserves.end();
    };
    for (const pb::PlayerCharacterInfo& character : role.characters)
        if (inTeam(character.characherid())) *info.add_characterbuffer() = bufferOf(character, chapter);
    addMonsterPairs(info, chapter.id);
    for (const char* field : chapter.fields) {
        pb::FightMap* map = info.add_fightmap();
        map->set_stage(0);
        map->set_mapdata(field);
        map->set_mapdata2(field);
    }
    if (chapter.startStory) info.mutable_fightmap(0)->set_storystart(chapter.startStory);
    if (chapter.endStory) info.mutable_fightmap(info.fightmap_size() - 1)->set_storyend(chapter.endStory);
    for (const pb::PbItemCard& card : fight.boxes) *info.add_randombox() = card;
    addEquippedSkills(role, info);
    if (!chapter.roundCoins.empty()) {
        pb::PbSectionDrop* drop = info.mutable_sectiondrop();
        for (int coins : chapter.roundCoins) {
            drop->add_moneyper(coins);
            drop->add_expper(0);
        }
        drop->set_gem(0);
        drop->set_gemrate(0);
        drop->set_nextcount(0);
        drop->set_gemidx(-1);
    }
    return info;
}

std::optional<int> numberOf(const RequestContext& context) {
    pb::NumCmdObj number;
    if (!context.command.has_obj() || !protocol::parsePartial(number, context.command.obj()) || !number.has_numvalue())
        return std::nullopt;
    return number.numvalue();
}

std::optional<std::string> textOf(const RequestContext& context) {
    pb::StringCmdObj text;
    if (!context.command.has_obj() || !protocol::parsePartial(text, context.command.obj()) || !text.has_strvalue())
        return std::nullopt;
    return text.strvalue();
}

// A chapter fight costs the energy that the chapter lists name; the new energy is pushed before the reply.
std::optional<Reply> startFight(RequestContext& context) {
    const std::optional<int> id = numberOf(context);
    if (!id || !chapterOf(*id)) return Reply::refusal(kCodeBadRequest, "No such chapter");
    std::optional<pb::FightInfo> info;
    const char* refusal = "";
    pb::PlayerStatus status;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        const std::vector<int> team = teamOf(role);
        if (std::all_of(team.begin(), team.end(), [](int job) { return job < 0; })) {
            refusal = "Choose a team first";
        } else if (!world::spendEnergy(role.status, kFightEnergy)) {
            refusal = "Not enough energy";
        } else {
            info = openChapterFight(role, *id, team, std::vector<int>(kTeamSize, -1), FightKind::Chapter);
            status = role.status;
        }
    });
    if (!known) return noRole();
    if (!info) return Reply::refusal(kCodeBadRequest, refusal);
    Reply reply = Reply::success(*info);
    reply.pushes.push_back(statusPush(status));
    return reply;
}

// The fighters' records after the fight's exp, which the result shows.
void reportFighters(const world::Role& role, pb::FightItem& item) {
    const std::vector<int> team = teamOf(role);
    for (const pb::PlayerCharacterInfo& character : role.characters)
        if (std::find(team.begin(), team.end(), character.characherid()) != team.end())
            *item.mutable_characterstatus()->add_infos() = character;
}

pb::FightItem resultOf(world::Role& role, const pb::FightResult& upload, const SampleChapter& chapter) {
    pb::FightItem item;
    const bool won = upload.status() == kStatusWon;
    item.set_sectionid(chapter.id);
    item.set_status(upload.status());
    for (auto setter : {&pb::FightItem::set_exp, &pb::FightItem::set_coin, &pb::FightItem::set_life,
                        &pb::FightItem::set_gem, &pb::FightItem::set_honor, &pb::FightItem::set_faith,
                        &pb::FightItem::set_teamexp, &pb::FightItem::set_coinadded})
        (item.*setter)(0);
    if (!won) {
        item.set_grade(upload.status() == kGradeEscaped ? kGradeEscaped : kGradeLost);
        return item;
    }
    const std::vector<int> killed(upload.monsterid().begin(), upload.monsterid().end());
    world::countFightKills(role, killed);
    countChapterWin(role, chapter.id, killed);
    const int grade = upload.deathnum() == 0 ? kGradeS : kGradeA;
    item.set_grade(grade);
    item.set_exp(kFightExp);
    item.set_coin(chapter.coins);
    item.set_coinadded(chapter.coins / (grade == kGradeS ? 2 : 5));
    item.set_teamexp(kFightExp);
    pb::ObjData* drop = item.add_itemdata();
    drop->set_id(kDropItem);
    drop->set_num(1);
    // The dropped potion is the player's: the bag holds it (a full bag loses it, as a mission's reward).
    if (!bag::give(bag::open(role), kDropItem, drop->num()))
        engine::log("[Server]the bag is full: the dropped item %d is lost", kDropItem);
    // The chapter select shows the best grade a section was won with.
    int& best = role.sectionGrades[chapter.id];
    best = std::max(best, grade);
    const int firstClearItem = firstClearItemOf(chapter.id);
    if (role.wonChapters.insert(chapter.id).second && firstClearItem > 0) {
        pb::ObjData* first = item.add_firstvictoryitem();
        first->set_id(firstClearItem);
        first->set_num(1);
        pb::MoveBagItem move;
        bag::receive(role, firstClearItem, first->num(), move);
    }
    role.status.set_coin(role.status.coin() + item.coin() + item.coinadded());
    world::gainExp(role, kFightExp);
    reportFighters(role, item);
    return item;
}

std::optional<Reply> finishFight(RequestContext& context) {
    pb::FightResult upload;
    if (!context.command.has_obj() || !protocol::parsePartial(upload, context.command.obj()))
        return Reply::refusal(kCodeBadRequest, "bad fight result");
    std::string refusal;
    std::optional<pb::FightItem> item;
    pb::PlayerStatus status;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        item = closeChapterFight(role, upload, refusal);
        status = role.status;
    });
    if (!known) return noRole();
    if (!item) return Reply::refusal(kCodeBadRequest, refusal);
    Reply reply = Reply::success(*item);
    reply.pushes.push_back(statusPush(status));
    return reply;
}

std::optional<Reply> openBox(RequestContext& context) {
    const std::optional<std::string> key = textOf(context);
    if (!key) return Reply::refusal(kCodeBadRequest, "bad fight id");
    std::optional<Reply> refusal;
    pb::ObjData pick;
    std::optional<pb::PlayerStatus> paid;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        world::FightRecord* fight = role.fight ? &*role.fight : nullptr;
        if (!fight || fight->logId != *key) {
            refusal = Reply::refusal(kCodeBadRequest, "This fight has no reward cards");
            return;
        }
        const int place = world::nextBoxPlace(*fight);
        if (place < 0 || !fight->morePicksOffered) {
            refusal = Reply::refusal(kCodeBadRequest, "No card is left to draw");
            return;
        }
        if (fight->nextPrice > 0) {
            if (role.status.chargegem() < fight->nextPrice) {
                refusal = Reply::refusal(kCodeBadRequest, "Not enough gems");
                return;
            }
            role.status.set_chargegem(role.status.chargegem() - fight->nextPrice);
            paid = role.status;
        }
        fight->opened.push_back(place);
        // The card drawn is the player's.
        const pb::PbItemCard& card = fight->boxes[static_cast<std::size_t>(place)];
        pb::MoveBagItem move;
        bag::receive(role, card.itemid(), card.num(), move);
        const bool more = fight->opened.size() < fight->boxes.size();
        fight->nextPrice = kPickPrice * static_cast<int>(fight->opened.size());
        fight->morePicksOffered = more;
        pick.set_id(place);
        pick.set_num(fight->nextPrice);
        pick.set_flag(more);
    });
    if (!known) return noRole();
    if (refusal) return refusal;
    Reply reply = Reply::success(pick);
    if (paid) reply.pushes.push_back(statusPush(*paid));
    return reply;
}

}  // namespace

// Each hero meets each monster without a chance to dodge, strike hard or block; the pairs also name the units whose
// attack sounds the game loads for the fight.
std::vector<pb::PbMonsterData> monsterPairs(const google::protobuf::RepeatedPtrField<pb::PbCharacterBuffer>& heroes,
                                            const std::vector<int>& monsters) {
    std::vector<pb::PbMonsterData> pairs;
    for (const pb::PbCharacterBuffer& hero : heroes) {
        for (int monster : monsters) {
            pb::PbMonsterData& pair = pairs.emplace_back();
            pair.set_monsterid1(kPlayerModelBase + hero.id());
            pair.set_monsterid2(monster);
            for (auto setter : {&pb::PbMonsterData::set_monster1dodge, &pb::PbMonsterData::set_monster2dodge,
                                &pb::PbMonsterData::set_monster1cs, &pb::PbMonsterData::set_monster2cs,
                                &pb::PbMonsterData::set_monster1block, &pb::PbMonsterData::set_monster2block})
                (pair.*setter)(0.0f);
        }
    }
    return pairs;
}

std::optional<pb::FightInfo> openChapterFight(world::Role& role, int chapterId, const std::vector<int>& fights,
                                              const std::vector<int>& reserves, FightKind kind) {
    const SampleChapter* chapter = chapterOf(chapterId);
    if (!chapter) return std::nullopt;
    world::FightRecord fight;
    ++role.fightsStarted;
    fight.logId = "fight-" + std::to_string(role.playerId) + "-" + std::to_string(role.fightsStarted);
    fight.seed = kFirstSeed * role.fightsStarted + role.playerId;
    fight.chapterId = chapter->id;
    if (kind == FightKind::Chapter) {
        for (auto [item, count] : chapter->boxes) {
            pb::PbItemCard card;
            card.set_itemid(item);
            card.set_num(count);
            fight.boxes.push_back(card);
        }
    }
    pb::FightInfo info = fightInfoOf(role, *chapter, fight, fights, reserves, kind);
    role.fight = std::move(fight);
    return info;
}

std::optional<pb::FightItem> closeChapterFight(world::Role& role, const pb::FightResult& upload, std::string& refusal) {
    const SampleChapter* chapter = role.fight ? chapterOf(role.fight->chapterId) : nullptr;
    if (!chapter || role.fight->logId != upload.logid()) {
        refusal = "This fight was not started here";
        return std::nullopt;
    }
    if (!world::uploadMatches(*role.fight, upload)) {
        refusal = "The fight's record does not add up";
        return std::nullopt;
    }
    pb::FightItem item = resultOf(role, upload, *chapter);
    role.fight.reset();
    return item;
}

void countChapterWin(world::Role& role, int sectionId, const std::vector<int>& killed) {
    countWonFight(role, sectionId, killed);
    countBoardMission(role, kBoardChapterWin);
}

pb::Result playerStatusPush(const pb::PlayerStatus& status) { return statusPush(status); }

pb::Result characterStatusPush(const world::Role& role) {
    pb::Result push;
    push.set_cmd(pb::CmdTypePlayerCharacterStatus);
    push.set_code(pb::CODE_SUCCESS);
    push.set_obj(protocol::serializePartial(world::characterStatusOf(role)));
    return push;
}

std::vector<pb::PbCharacterBuffer> teamBuffers(const world::Role& role) {
    const SampleChapter plain{0, {}, {}, 0};
    std::vector<pb::PbCharacterBuffer> buffers;
    for (int job : teamOf(role))
        for (const pb::PlayerCharacterInfo& character : role.characters)
            if (job >= 0 && character.characherid() == job) buffers.push_back(bufferOf(character, plain));
    return buffers;
}

void addBattleHandlers(CommandRouter& router) {
    router.add(pb::CmdTypeStartBattle, CommandRouter::Access::NeedsSession, startFight);
    router.add(pb::CmdTypeFinishBattle, CommandRouter::Access::NeedsSession, finishFight);
    router.add(pb::CmdTypeBattleBoxOpen, CommandRouter::Access::NeedsSession, openBox);
}

}  // namespace standin
