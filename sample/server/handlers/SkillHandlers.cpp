#include "handlers/SkillHandlers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <string>

#include "handlers/BattleHandlers.h"
#include "handlers/UnlockHandlers.h"
#include "protocol/UserProto.pb.h"
#include "world/ContentTables.h"

namespace standin {

namespace {

constexpr int kSystemSupportSlot = 41;
// Skill states of a tree entry: locked, may be learned, learned and may be raised, learned with no raise offered
// (at its top level, or above what the hero's level allows).
constexpr int kStateLocked = 0, kStateLearnable = 2, kStateRaisable = 3, kStateHeld = 1;
// What the skill tables ask for the next level n of a tree skill, as the skill screen shows it: the coins of the
// skill row's price formula at n, up to its top level, and a hero of at least the upgrade row's level. Every raise
// also needs a hero above the skill's level, as the skill screen says.
struct TreeRow {
    const world::TableRow* skill;
    int heroLevel;
    int topLevel;
};
TreeRow treeRowOf(int skillId) {
    const world::TableRow* skill = world::contentTable("skill.csv").find("id", skillId);
    const world::TableRow* upgrade = world::contentTable("skillUpgrade.csv").find("skillId", skillId);
    return {skill, upgrade ? upgrade->integer("needPlayerLevel") : 1, skill ? skill->integer("maxLevel") : 0};
}
constexpr int kTreePower = 12;  // power a hero gains with a level of a skill
constexpr int kTeamSlots = 2;
// What the team skill table asks for level n of a team skill, as the team page shows it: the skill books of the
// skill's row of that level, and the VIP level of its first row (0: none). Its top level is its last row's.
struct TeamCost {
    int books;
    int vipLevel;
};
std::optional<TeamCost> teamCostOf(int skillId, int level) {
    const world::ContentTable& table = world::contentTable("teamSkill.csv");
    const world::TableRow* first = nullptr;
    for (const world::TableRow& row : table.rows()) {
        if (row.integer("skillId") != skillId) continue;
        if (!first) first = &row;
        if (row.integer("level") == level) return TeamCost{row.integer("c2"), first->integer("unlockValue")};
    }
    return std::nullopt;
}
int teamTopLevel(int skillId) {
    int top = 0;
    for (const world::TableRow& row : world::contentTable("teamSkill.csv").rows())
        if (row.integer("skillId") == skillId) top = std::max(top, row.integer("level"));
    return top;
}
constexpr int kTeamSkillMp = 30;
constexpr int kSupportSlots = 3;
constexpr int kSupportTopLevel = 2;  // the sample's support skills have two levels
constexpr int kFragmentsPerLevel = 10;
constexpr int kFragmentItemBase = 8000;  // the hero of job j's fragment is item 8000 + j
// The sample's support skills, by job (the enabled rows of its table).
constexpr int kFirstSupportJob = 1, kLastSupportJob = 10;

// What the unlock table asks before a support slot (system 41, by its number) or a support skill (system 42, by
// job) opens, as the support page reads it: a hero's level (the hero of the skill's own job), the team level or the
// VIP level; and the costs its unlock question names. The first slot is open from the start; a support skill
// without a rule is not offered at all.
constexpr int kSystemSupportSkill = 42;
enum class RuleKind { HeroLevel = 1, TeamLevel = 2, VipLevel = 4 };
struct UnlockRule {
    RuleKind kind;
    int value;
};
std::optional<UnlockRule> ruleOf(int system, int site) {
    const world::TableRow* row = world::unlockRule(system, site);
    if (!row) return std::nullopt;
    return UnlockRule{static_cast<RuleKind>(row->integer("unlockType")), row->integer("unlockValue")};
}
// The support skills' heroes by job, as the character table names them, for the hero-level hint.
constexpr std::array<const char*, kLastSupportJob + 1> kJobNames{
    "Wanderer", "Brannoc", "Cerys", "Dariel", "Elowen", "Fenn", "Garrow", "Halvard", "Isolde", "Joss", "Kestrel"};

const Reply kNoRole = Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet");

std::optional<int> numberOf(const RequestContext& context) {
    pb::NumCmdObj number;
    if (!context.command.has_obj() || !protocol::parsePartial(number, context.command.obj()) || !number.has_numvalue())
        return std::nullopt;
    return number.numvalue();
}

template <class Message>
std::optional<Message> payloadOf(const RequestContext& context) {
    Message message;
    if (!context.command.has_obj() || !protocol::parsePartial(message, context.command.obj())) return std::nullopt;
    return message;
}

// A saved set of no skills comes as an empty payload.
std::optional<pb::PbNumArray> setOf(const RequestContext& context) {
    if (!context.command.has_obj() || context.command.obj().empty()) return pb::PbNumArray{};
    return payloadOf<pb::PbNumArray>(context);
}

pb::PlayerCharacterInfo* characterOf(world::Role& role, int job) {
    for (pb::PlayerCharacterInfo& character : role.characters)
        if (character.characherid() == job) return &character;
    return nullptr;
}

// The first skill of a hero's tree is the row before its active skill.
int treeSkillOf(const pb::PlayerCharacterInfo& character) { return character.skillid() - 1; }

int priceOf(const TreeRow& row, int level) {
    const std::optional<float> price = row.skill ? world::levelFormula(row.skill->text("price"), level) : std::nullopt;
    return price ? static_cast<int>(std::lround(*price)) : 0;
}

// The level the hero must have before the skill can go one level higher.
int heroLevelFor(const TreeRow& row, int level) { return std::max(row.heroLevel, level + 1); }

int stateOf(const TreeRow& row, int level, int heroLevel) {
    const bool allowed = heroLevel >= heroLevelFor(row, level);
    if (level == 0) return allowed ? kStateLearnable : kStateLocked;
    return level < row.topLevel && allowed ? kStateRaisable : kStateHeld;
}

void addStatus(pb::PbSkillResult& result, int skill, int level, int state) {
    pb::PbSkillStatus* status = result.add_skillstatus();
    status->set_skillid(skill);
    status->set_skilllevel(level);
    status->set_status(state);
    status->set_parentskill(skill);
}

int treeLevelOf(const world::Role& role, const pb::PlayerCharacterInfo& character) {
    const auto learned = role.skills.treeLevels.find(character.characherid());
    return learned == role.skills.treeLevels.end() ? 0 : learned->second;
}

pb::PbSkillResult treeOf(const world::Role& role, const pb::PlayerCharacterInfo& character) {
    pb::PbSkillResult result;
    result.set_characterid(character.characherid());
    const int active = character.skilllevel(), tree = treeLevelOf(role, character);
    addStatus(result, character.skillid(), active, stateOf(treeRowOf(character.skillid()), active, character.level()));
    addStatus(result, treeSkillOf(character), tree,
              stateOf(treeRowOf(treeSkillOf(character)), tree, character.level()));
    return result;
}

std::optional<Reply> showTree(RequestContext& context) {
    const std::optional<int> job = numberOf(context);
    std::optional<world::Role> role = context.state.role(*context.account);
    if (!role) return kNoRole;
    const pb::PlayerCharacterInfo* character = job ? characterOf(*role, *job) : nullptr;
    if (!character) return Reply::refusal(kCodeBadRequest, "That hero is not in your band");
    return Reply::success(treeOf(*role, *character));
}

// The reason the skill at this level cannot go one higher for this hero and these coins, or nothing.
std::string raiseRefusal(const TreeRow& row, int level, int heroLevel, int coins) {
    if (level >= row.topLevel) return "The skill is at its top level";
    if (heroLevel < heroLevelFor(row, level))
        return "The hero must first reach level " + std::to_string(heroLevelFor(row, level));
    if (coins < priceOf(row, level + 1)) return "Not enough coins";
    return {};
}

// Raises a tree skill and takes its price; the reason it cannot be raised, or nothing.
std::string raiseTree(world::Role& role, const pb::ObjData& asked) {
    pb::PlayerCharacterInfo* character = characterOf(role, asked.characterid());
    if (!character) return "That hero is not in your band";
    const bool active = asked.id() == character->skillid();
    if (!active && asked.id() != treeSkillOf(*character)) return "No such skill for that hero";
    const TreeRow row = treeRowOf(asked.id());
    const int level = active ? character->skilllevel() : treeLevelOf(role, *character);
    std::string refusal = raiseRefusal(row, level, character->level(), role.status.coin());
    if (!refusal.empty()) return refusal;
    role.status.set_coin(role.status.coin() - priceOf(row, level + 1));
    if (active)
        character->set_skilllevel(level + 1);
    else
        role.skills.treeLevels[character->characherid()] = level + 1;
    character->set_charactervalue(character->charactervalue() + kTreePower);
    return {};
}

std::optional<Reply> upgradeTree(RequestContext& context) {
    const std::optional<pb::ObjData> asked = payloadOf<pb::ObjData>(context);
    if (!asked) return Reply::refusal(kCodeBadRequest, "bad skill upgrade");
    std::string refusal;
    std::optional<pb::PbSkillResult> tree;
    std::optional<pb::Result> heroes, coins;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        refusal = raiseTree(role, *asked);
        if (!refusal.empty()) return;
        tree = treeOf(role, *characterOf(role, asked->characterid()));
        heroes = characterStatusPush(role);
        coins = playerStatusPush(role.status);
    });
    if (!known) return kNoRole;
    if (!refusal.empty()) return Reply::refusal(kCodeBadRequest, refusal);
    // The hero's new power comes first, so that the power change the screen shows is the real one, and the coins
    // the raise took.
    Reply reply = Reply::success(*tree);
    reply.pushes.push_back(*heroes);
    reply.pushes.push_back(*coins);
    return reply;
}

pb::PbCharacterTeamSkill teamOf(const world::SkillRecord& skills) {
    pb::PbCharacterTeamSkill team;
    team.set_skillbook(skills.skillBooks);
    for (const auto& [id, level] : skills.teamLevels) {
        pb::ObjData* learned = team.add_skillstatus();
        learned->set_id(id);
        learned->set_num(level);
    }
    for (int id : skills.teamEquipped) team.add_teamskill(id);
    for (int id : skills.teamLearnable) team.add_canlearnskill(id);
    return team;
}

std::optional<Reply> showTeam(RequestContext& context) {
    std::optional<world::Role> role = context.state.role(*context.account);
    if (!role) return kNoRole;
    return Reply::success(teamOf(role->skills));
}

// The team skill screen offers a learn or a raise only to a player of the skill's VIP level, for the books of the
// next level's row.
std::string learnTeam(world::SkillRecord& skills, int id, int vipLevel) {
    const bool learned = skills.teamLevels.count(id) != 0;
    auto learnable = std::find(skills.teamLearnable.begin(), skills.teamLearnable.end(), id);
    if (!learned && learnable == skills.teamLearnable.end()) return "No such team skill";
    const int next = learned ? skills.teamLevels[id] + 1 : 1;
    const std::optional<TeamCost> cost = teamCostOf(id, next);
    if (!cost) return "The skill is at its top level";
    if (vipLevel < cost->vipLevel) return "Team skills open at VIP " + std::to_string(cost->vipLevel);
    if (skills.skillBooks < cost->books) return "Not enough skill books";
    skills.skillBooks -= cost->books;
    skills.teamLevels[id] = next;
    if (!learned) skills.teamLearnable.erase(learnable);
    return {};
}

std::optional<Reply> learnTeamSkill(RequestContext& context) {
    const std::optional<int> id = numberOf(context);
    if (!id) return Reply::refusal(kCodeBadRequest, "bad team skill");
    std::string refusal;
    pb::PbCharacterTeamSkill team;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        refusal = learnTeam(role.skills, *id, role.status.viplevel());
        team = teamOf(role.skills);
    });
    if (!known) return kNoRole;
    if (!refusal.empty()) return Reply::refusal(kCodeBadRequest, refusal);
    return Reply::success(team);
}

// True when the ids are distinct and each passes the test, at most `most` of them.
template <class Test>
bool validSet(const pb::PbNumArray& set, std::size_t most, Test test) {
    const std::set<int> distinct(set.num().begin(), set.num().end());
    return static_cast<std::size_t>(set.num_size()) <= most &&
           distinct.size() == static_cast<std::size_t>(set.num_size()) &&
           std::all_of(set.num().begin(), set.num().end(), test);
}

std::optional<Reply> saveTeam(RequestContext& context) {
    const std::optional<pb::PbNumArray> set = setOf(context);
    if (!set) return Reply::refusal(kCodeBadRequest, "bad team skill set");
    bool valid = false;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        valid = validSet(*set, kTeamSlots, [&](int id) { return role.skills.teamLevels.count(id) != 0; });
        if (valid) role.skills.teamEquipped.assign(set->num().begin(), set->num().end());
    });
    if (!known) return kNoRole;
    if (!valid) return Reply::refusal(kCodeBadRequest, "Only learned team skills, each once, two at most");
    return Reply::success(*set);
}

pb::PbSupportSkillStatus supportOf(const world::SkillRecord& skills) {
    pb::PbSupportSkillStatus status;
    for (const auto& [job, level] : skills.supportLevels) {
        pb::PbSupportSkill* learned = status.add_skillsupportskill();
        learned->set_characterid(job);
        learned->set_skilllevel(level);
        learned->set_exp(0);
    }
    for (int job : skills.supportSlots) status.add_supportskilllist(job);
    for (int job : skills.supportUnlocked) status.add_unlocksupportskill(job);
    return status;
}

bool isSupportJob(int job) { return job >= kFirstSupportJob && job <= kLastSupportJob; }

bool unlocked(const world::SkillRecord& skills, int job) {
    return std::find(skills.supportUnlocked.begin(), skills.supportUnlocked.end(), job) != skills.supportUnlocked.end();
}

bool ruleHolds(const world::Role& role, const UnlockRule& rule, int job) {
    switch (rule.kind) {
        case RuleKind::HeroLevel: {
            const auto hero = std::find_if(role.characters.begin(), role.characters.end(),
                                           [job](const pb::PlayerCharacterInfo& c) { return c.characherid() == job; });
            return hero != role.characters.end() && hero->level() >= rule.value;
        }
        case RuleKind::TeamLevel:
            return role.status.level() >= rule.value;
        case RuleKind::VipLevel:
            return role.status.viplevel() >= rule.value;
    }
    return false;
}

// The support page's hint for a rule that does not hold yet: the page tells the team level of a slot's rule and
// every kind of a skill's.
std::string lockedHint(const char* lead, const UnlockRule& rule, int job, bool slot) {
    std::string hint = lead;
    if (rule.kind == RuleKind::TeamLevel) return hint + "Opens at team level " + std::to_string(rule.value);
    if (slot) return hint;
    if (rule.kind == RuleKind::VipLevel) return hint + "Opens at VIP " + std::to_string(rule.value);
    return hint + "Opens when " + kJobNames[static_cast<std::size_t>(job)] + " reaches level " +
           std::to_string(rule.value);
}

// Opens the next support slot and takes its coins; the reason it cannot, or nothing.
std::string openSlot(world::Role& role, int slot) {
    world::SkillRecord& skills = role.skills;
    const std::optional<UnlockRule> rule = ruleOf(kSystemSupportSlot, slot);
    if (slot != static_cast<int>(skills.supportSlots.size()) + 1 || slot > kSupportSlots || !rule)
        return "That slot cannot be opened";
    if (!ruleHolds(role, *rule, 0)) return lockedHint("This slot is still locked. ", *rule, 0, true);
    if (std::string refusal = payUnlockCosts(role, kSystemSupportSlot, slot); !refusal.empty()) return refusal;
    skills.supportSlots.push_back(-1);
    return {};
}

std::string unlockSkill(world::Role& role, int job) {
    const std::optional<UnlockRule> rule =
        isSupportJob(job) ? ruleOf(kSystemSupportSkill, job) : std::optional<UnlockRule>{};
    if (!rule || unlocked(role.skills, job)) return "That support skill cannot be unlocked";
    if (!ruleHolds(role, *rule, job)) return lockedHint("This support skill is still locked. ", *rule, job, false);
    role.skills.supportUnlocked.push_back(job);
    return {};
}

pb::PbSupportSkillUpgrade upgradeStateOf(const world::SkillRecord& skills, int job) {
    pb::PbSupportSkillUpgrade state;
    const auto level = skills.supportLevels.find(job);
    const auto held = skills.fragments.find(job);
    state.set_characterid(job);
    state.set_reqnum(kFragmentsPerLevel);
    state.set_framenum(held == skills.fragments.end() ? 0 : held->second);
    state.set_nowlevel(level == skills.supportLevels.end() ? 0 : level->second);
    state.set_canupgrade(state.framenum() >= state.reqnum() && state.nowlevel() < kSupportTopLevel);
    state.set_useitem(kFragmentItemBase + job);
    return state;
}

std::optional<Reply> showSupport(RequestContext& context) {
    std::optional<world::Role> role = context.state.role(*context.account);
    if (!role) return kNoRole;
    return Reply::success(supportOf(role->skills));
}

std::optional<Reply> showSupportUpgrade(RequestContext& context) {
    const std::optional<int> job = numberOf(context);
    if (!job || !isSupportJob(*job)) return Reply::refusal(kCodeBadRequest, "No such support skill");
    std::optional<world::Role> role = context.state.role(*context.account);
    if (!role) return kNoRole;
    return Reply::success(upgradeStateOf(role->skills, *job));
}

std::string learnSupport(world::SkillRecord& skills, int job) {
    if (!isSupportJob(job) || !unlocked(skills, job)) return "That support skill is locked";
    int& level = skills.supportLevels[job];
    int& held = skills.fragments[job];
    if (level >= kSupportTopLevel) return "The skill is at its top level";
    if (held < kFragmentsPerLevel) return "Not enough fragments";
    held -= kFragmentsPerLevel;
    ++level;
    return {};
}

std::optional<Reply> learnSupportSkill(RequestContext& context) {
    const std::optional<int> job = numberOf(context);
    if (!job) return Reply::refusal(kCodeBadRequest, "bad support skill");
    std::string refusal;
    pb::PbSupportSkillUpgrade state;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        world::SkillRecord before = role.skills;
        refusal = learnSupport(role.skills, *job);
        if (!refusal.empty()) role.skills = before;
        state = upgradeStateOf(role.skills, *job);
    });
    if (!known) return kNoRole;
    if (!refusal.empty()) return Reply::refusal(kCodeBadRequest, refusal);
    return Reply::success(state);
}

std::optional<Reply> saveSupport(RequestContext& context) {
    const std::optional<pb::PbNumArray> set = setOf(context);
    if (!set) return Reply::refusal(kCodeBadRequest, "bad support skill set");
    bool valid = false;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        world::SkillRecord& skills = role.skills;
        valid = validSet(*set, skills.supportSlots.size(), [&](int job) {
            return unlocked(skills, job) && skills.supportLevels.count(job) != 0 && skills.supportLevels.at(job) > 0;
        });
        if (!valid) return;
        std::vector<int> slots(skills.supportSlots.size(), -1);
        std::copy(set->num().begin(), set->num().end(), slots.begin());
        skills.supportSlots = slots;
    });
    if (!known) return kNoRole;
    if (!valid) return Reply::refusal(kCodeBadRequest, "Only learned support skills, each once, in open slots");
    return Reply::success(*set);
}

}  // namespace

std::optional<Reply> unlockSupport(RequestContext& context, const pb::ObjData& asked) {
    std::string refusal;
    std::optional<pb::Result> coins;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        refusal = asked.id() == kSystemSupportSlot ? openSlot(role, asked.index()) : unlockSkill(role, asked.index());
        if (refusal.empty() && asked.id() == kSystemSupportSlot) coins = playerStatusPush(role.status);
    });
    if (!known) return kNoRole;
    if (!refusal.empty()) return Reply::refusal(kCodeBadRequest, refusal);
    pb::ObjData done;
    done.set_id(asked.id());
    done.set_index(asked.index());
    Reply reply = Reply::success(done);
    if (coins) reply.pushes.push_back(*coins);
    return reply;
}

void addEquippedSkills(const world::Role& role, pb::FightInfo& info) {
    for (int id : role.skills.teamEquipped) {
        const auto level = role.skills.teamLevels.find(id);
        if (level == role.skills.teamLevels.end()) continue;
        pb::PbTeamSkillStatus* status = info.add_teamskillstatus();
        status->set_skillid(id);
        status->set_skilllevel(level->second);
        status->set_mpuse(kTeamSkillMp);
        status->set_attacknum(0);
    }
    for (int job : role.skills.supportSlots) {
        const auto level = role.skills.supportLevels.find(job);
        if (job == -1 || level == role.skills.supportLevels.end()) continue;
        pb::ObjData* support = info.add_supportskillstatus();
        support->set_id(job);
        support->set_num(level->second);
    }
}

std::string setTeamSkill(world::Role& role, int id, int level) {
    world::SkillRecord& skills = role.skills;
    auto learnable = std::find(skills.teamLearnable.begin(), skills.teamLearnable.end(), id);
    if (skills.teamLevels.count(id) == 0 && learnable == skills.teamLearnable.end()) return "No such team skill";
    if (level < 1 || !teamCostOf(id, level)) return "A team skill has levels 1 to " + std::to_string(teamTopLevel(id));
    skills.teamLevels[id] = level;
    if (learnable != skills.teamLearnable.end()) skills.teamLearnable.erase(learnable);
    return {};
}

std::string setSupportSkill(world::Role& role, int job, int level) {
    world::SkillRecord& skills = role.skills;
    if (!isSupportJob(job)) return "No support skill calls that hero";
    if (level < 1 || level > kSupportTopLevel)
        return "A support skill has levels 1 to " + std::to_string(kSupportTopLevel);
    skills.supportLevels[job] = level;
    if (!unlocked(skills, job)) skills.supportUnlocked.push_back(job);
    return {};
}

void addSkillHandlers(CommandRouter& router) {
    constexpr auto session = CommandRouter::Access::NeedsSession;
    router.add(pb::CmdTypeSkillShow, session, showTree);
    router.add(pb::CmdTypeSkillUpgrade, session, upgradeTree);
    router.add(pb::CmdTypeTeamSkillShow, session, showTeam);
    router.add(pb::CmdTypeTeamSkillLearn, session, learnTeamSkill);
    router.add(pb::CmdTypeTeamSkillSave, session, saveTeam);
    router.add(pb::CmdTypeSupportSkillShow, session, showSupport);
    router.add(pb::CmdTypeSupportSkillGetUpgrade, session, showSupportUpgrade);
    router.add(pb::CmdTypeSupportSkillLearn, session, learnSupportSkill);
    router.add(pb::CmdTypeSupportSkillSave, session, saveSupport);
}

}  // namespace standin
