/*
 * Answers the character screen's commands, each of which finds a character by its job inside a
 * single updateRole call, so checks and changes work on the same role record. A grade is bought
 * with fragments, while a value changes in two steps: reroll takes the payment and stores offers,
 * and saveReroll copies one of them into the kept values. The two steps share rerollOffers and
 * rerollGroup in the role. Starting fragments and values are filled in on first use, so even the
 * handlers that only show something need a role they can write to.
 */
#include "handlers/CharacterHandlers.h"

#include <algorithm>
#include <string>

#include "handlers/BattleHandlers.h"
#include "handlers/UnlockHandlers.h"
#include "protocol/DataProto.pb.h"
#include "protocol/UserProto.pb.h"

namespace standin {

namespace {

constexpr int kTopGrade = 6;
constexpr int kFragmentsPerGrade = 5;
// What a job holds before anything is added or spent. A character at grade 0 needs 5, so these 7
// pay for one rise and leave 2 towards the 10 of the next.
constexpr int kStartingFragments = 7;
constexpr int kGradePower = 25, kGradeAttack = 2;
// A re-roll costs what the unlock table's rule of its button names, as the training page shows it: the single
// re-roll's and the batch's.
constexpr int kRerollSystem = 33, kSingleSite = 1, kBatchSite = 2;
constexpr int kBatchResults = 5;
constexpr int kGroups = 3;

Reply noRole() { return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet"); }

// Points into the role's own list, so a change through it changes the role. It is null when the
// role has no character of this job, and callers must test for that.
pb::PlayerCharacterInfo* heroOf(world::Role& role, int job) {
    auto it = std::find_if(role.characters.begin(), role.characters.end(),
                           [job](const pb::PlayerCharacterInfo& c) { return c.characherid() == job; });
    return it == role.characters.end() ? nullptr : &*it;
}

pb::PbUpgradeValue startingValues(int job) {
    pb::PbUpgradeValue v;
    v.set_characterid(job);
    v.set_hpbasic(30);
    v.set_attackbasic(3);
    v.set_defensebasic(2);
    v.set_attackcs(1);
    v.set_attackpower(1);
    v.set_csvalue(1);
    v.set_cscoefficient(0.10f);
    v.set_cs(1);
    v.set_defensecs(1);
    v.set_defensepower(1);
    v.set_hit(2);
    v.set_dodge(2);
    v.set_breakdata(1);
    v.set_tenacity(1);
    v.set_block(1);
    v.set_blockvalue(1);
    v.set_blockcoefficient(0.05f);
    return v;
}

// Finds the job's stored values or adds the starting ones, even for a job the role has no
// character of, so callers check heroOf first. The reference is to the stored entry: writing to it
// changes the role, and it should not be held across a call that may add another entry.
pb::PbUpgradeValue& valuesOf(world::Role& role, int job) {
    auto it = std::find_if(role.upgradeValues.begin(), role.upgradeValues.end(),
                           [job](const pb::PbUpgradeValue& v) { return v.characterid() == job; });
    if (it != role.upgradeValues.end()) return *it;
    role.upgradeValues.push_back(startingValues(job));
    return role.upgradeValues.back();
}

// try_emplace leaves an existing count alone, so a count spent down to 0 stays 0 and does not turn
// back into the starting 7.
int fragmentsOf(world::Role& role, int job) {
    auto [it, added] = role.gradeFragments.try_emplace(job, kStartingFragments);
    return it->second;
}

int neededFor(int grade) { return (grade + 1) * kFragmentsPerGrade; }

pb::PbCharacterFragmentStatus stateOf(world::Role& role, const pb::PlayerCharacterInfo& hero) {
    pb::PbCharacterFragmentStatus state;
    state.set_characterid(hero.characherid());
    state.set_nowgrade(hero.grade());
    state.set_reqnum(neededFor(hero.grade()));
    state.set_nownum(fragmentsOf(role, hero.characherid()));
    *state.mutable_upgradevalue() = valuesOf(role, hero.characherid());
    return state;
}

// The integer fields of a group, read and written through one list.
struct Field {
    int (pb::PbUpgradeValue::*get)() const;
    void (pb::PbUpgradeValue::*set)(int);
};
// The group runs from 1 to kGroups and is not checked here, so handlers check the request's number
// first. rolled, saveReroll and applyChange all walk these lists, which keeps the fields that are
// offered, saved and counted as power the same.
const std::vector<Field>& fieldsOf(int group) {
    using V = pb::PbUpgradeValue;
    static const std::vector<Field> groups[kGroups] = {
        {{&V::hpbasic, &V::set_hpbasic},
         {&V::attackbasic, &V::set_attackbasic},
         {&V::defensebasic, &V::set_defensebasic}},
        {{&V::attackcs, &V::set_attackcs},
         {&V::attackpower, &V::set_attackpower},
         {&V::csvalue, &V::set_csvalue},
         {&V::cs, &V::set_cs},
         {&V::defensecs, &V::set_defensecs},
         {&V::defensepower, &V::set_defensepower}},
        {{&V::hit, &V::set_hit},
         {&V::dodge, &V::set_dodge},
         {&V::breakdata, &V::set_breakdata},
         {&V::tenacity, &V::set_tenacity},
         {&V::block, &V::set_block},
         {&V::blockvalue, &V::set_blockvalue}},
    };
    return groups[group - 1];
}

std::optional<int> numberOf(const RequestContext& context) {
    pb::NumCmdObj number;
    if (!context.command.has_obj() || !protocol::parsePartial(number, context.command.obj()) || !number.has_numvalue())
        return std::nullopt;
    return number.numvalue();
}

std::optional<pb::ObjData> objOf(const RequestContext& context) {
    pb::ObjData data;
    if (!context.command.has_obj() || !protocol::parsePartial(data, context.command.obj())) return std::nullopt;
    return data;
}

std::optional<Reply> fragmentStatus(RequestContext& context) {
    const std::optional<int> job = numberOf(context);
    if (!job) return Reply::refusal(kCodeBadRequest, "bad character");
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        const pb::PlayerCharacterInfo* hero = heroOf(role, *job);
        reply = hero ? Reply::success(stateOf(role, *hero)) : Reply::refusal(kCodeBadRequest, "No such character");
    });
    if (!known) return noRole();
    return reply;
}

// All checks come before the first change, so a refused rise leaves the grade, attack and power as
// they were. From grade 0 with 7 fragments a rise leaves grade 1, 2 fragments, 2 more attack and
// 25 more power.
std::optional<Reply> raiseGrade(RequestContext& context) {
    const std::optional<int> job = numberOf(context);
    if (!job) return Reply::refusal(kCodeBadRequest, "bad character");
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        pb::PlayerCharacterInfo* hero = heroOf(role, *job);
        if (!hero) return (void)(reply = Reply::refusal(kCodeBadRequest, "No such character"));
        if (hero->grade() >= kTopGrade)
            return (void)(reply = Reply::refusal(kCodeBadRequest, "The grade is at its top"));
        const int needed = neededFor(hero->grade());
        if (fragmentsOf(role, *job) < needed)
            return (void)(reply = Reply::refusal(kCodeBadRequest, "Not enough fragments"));
        // The entry is sure to exist, since fragmentsOf was just called for this job, and the
        // check above keeps the count from falling below 0.
        role.gradeFragments[*job] -= needed;
        hero->set_grade(hero->grade() + 1);
        hero->set_attack(hero->attack() + kGradeAttack);
        hero->set_charactervalue(hero->charactervalue() + kGradePower);
        reply = Reply::success(stateOf(role, *hero));
        reply->pushes.push_back(characterStatusPush(role));
    });
    if (!known) return noRole();
    return reply;
}

std::optional<Reply> attributeValues(RequestContext& context) {
    const std::optional<int> job = numberOf(context);
    if (!job) return Reply::refusal(kCodeBadRequest, "bad character");
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        reply = heroOf(role, *job) ? Reply::success(valuesOf(role, *job))
                                   : Reply::refusal(kCodeBadRequest, "No such character");
    });
    if (!known) return noRole();
    return reply;
}

// One re-rolled result: every field of the group one to three higher than now, varying by the re-roll and field.
pb::PbUpgradeValue rolled(const pb::PbUpgradeValue& now, int group, int serial, int idx) {
    pb::PbUpgradeValue result = now;
    result.set_idx(idx);
    int k = 0;
    // The gains follow from the inputs, with no random source: in group 1, serial 1 and idx 1 add
    // 3 to hp, 1 to attack and 2 to defense, so the starting 30, 3 and 2 become 33, 4 and 4.
    for (const Field& field : fieldsOf(group)) (result.*field.set)((now.*field.get)() + 1 + (serial + idx + k++) % 3);
    return result;
}

std::optional<Reply> reroll(RequestContext& context) {
    const std::optional<pb::ObjData> request = objOf(context);
    if (!request || request->num() < 1 || request->num() > kGroups)
        return Reply::refusal(kCodeBadRequest, "bad re-roll");
    const bool batch = request->flag();
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        if (!heroOf(role, request->id())) return (void)(reply = Reply::refusal(kCodeBadRequest, "No such character"));
        // An empty text means the cost was paid. Paying comes after the character check, so an
        // unknown character costs nothing, and before the old offers are cleared, so a role that
        // can't pay keeps them.
        if (const std::string refusal = payUnlockCosts(role, kRerollSystem, batch ? kBatchSite : kSingleSite);
            !refusal.empty())
            return (void)(reply = Reply::refusal(kCodeBadRequest, refusal));
        // A copy of the kept values, so every result of a batch starts from them and not from the
        // result before it.
        const pb::PbUpgradeValue now = valuesOf(role, request->id());
        ++role.rerolls;
        // Only the latest re-roll can be saved; its group is stored as well, so that a save naming
        // another group is refused.
        role.rerollOffers.clear();
        role.rerollGroup = request->num();
        pb::PbUpgradeValueList list;
        for (int idx = 1; idx <= (batch ? kBatchResults : 1); ++idx) {
            role.rerollOffers.push_back(rolled(now, request->num(), role.rerolls, idx));
            *list.add_upgradevalue() = role.rerollOffers.back();
        }
        reply = Reply::success(list);
        reply->pushes.push_back(playerStatusPush(role.status));
    });
    if (!known) return noRole();
    return reply;
}

// The character's own attributes follow the change of its values, and its power the sum of the changes.
void applyChange(pb::PlayerCharacterInfo& hero, const pb::PbUpgradeValue& before, const pb::PbUpgradeValue& after) {
    // Only differences are added, so what the character gained elsewhere, such as attack from a
    // grade, survives: an attack value going from 3 to 4 adds 1, whatever the character's total
    // is.
    hero.set_hp(hero.hp() + after.hpbasic() - before.hpbasic());
    hero.set_attack(hero.attack() + after.attackbasic() - before.attackbasic());
    hero.set_defense(hero.defense() + after.defensebasic() - before.defensebasic());
    hero.set_csattack(hero.csattack() + after.attackcs() - before.attackcs());
    hero.set_csdefense(hero.csdefense() + after.defensecs() - before.defensecs());
    hero.set_attackskill(hero.attackskill() + after.attackpower() - before.attackpower());
    hero.set_defenseskill(hero.defenseskill() + after.defensepower() - before.defensepower());
    hero.set_csvalue(hero.csvalue() + after.csvalue() - before.csvalue());
    hero.set_cslevel(hero.cslevel() + after.cs() - before.cs());
    hero.set_hitlevel(hero.hitlevel() + after.hit() - before.hit());
    hero.set_dodgelevel(hero.dodgelevel() + after.dodge() - before.dodge());
    hero.set_breaklevel(hero.breaklevel() + after.breakdata() - before.breakdata());
    hero.set_tenacitylevel(hero.tenacitylevel() + after.tenacity() - before.tenacity());
    hero.set_blocklevel(hero.blocklevel() + after.block() - before.block());
    hero.set_blockvalue(hero.blockvalue() + after.blockvalue() - before.blockvalue());
    // Each point gained in a listed field is one point of power, so gains of 3, 1 and 2 add 6. A
    // field added to fieldsOf counts here at once, but needs its own line above to reach the
    // character.
    int power = 0;
    for (int group = 1; group <= kGroups; ++group)
        for (const Field& field : fieldsOf(group)) power += (after.*field.get)() - (before.*field.get)();
    hero.set_charactervalue(hero.charactervalue() + power);
}

// The character, the index and the group must all match the last re-roll. Only that group's fields
// are then copied, so the other groups' values stay as they are.
std::optional<Reply> saveReroll(RequestContext& context) {
    const std::optional<pb::ObjData> request = objOf(context);
    if (!request || request->num() < 1 || request->num() > kGroups) return Reply::refusal(kCodeBadRequest, "bad save");
    std::optional<Reply> reply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        pb::PlayerCharacterInfo* hero = heroOf(role, request->id());
        auto offer = std::find_if(role.rerollOffers.begin(), role.rerollOffers.end(), [&](const pb::PbUpgradeValue& v) {
            return v.characterid() == request->id() && v.idx() == request->index();
        });
        if (!hero || offer == role.rerollOffers.end() || role.rerollGroup != request->num())
            return (void)(reply = Reply::refusal(kCodeBadRequest, "No such result to keep"));
        pb::PbUpgradeValue& values = valuesOf(role, request->id());
        // A copy, because values refers to the stored entry, which the next line overwrites, and
        // applyChange needs both states.
        const pb::PbUpgradeValue before = values;
        for (const Field& field : fieldsOf(request->num())) (values.*field.set)((*offer.*field.get)());
        applyChange(*hero, before, values);
        // Cleared only after the offer has been read, as this invalidates the iterator. A repeated
        // save then finds no offer and is refused.
        role.rerollOffers.clear();
        pb::PbUpgradeValue saved = values;
        saved.clear_idx();
        reply = Reply::success(saved);
        reply->pushes.push_back(characterStatusPush(role));
    });
    if (!known) return noRole();
    return reply;
}

}  // namespace

// Reads through fragmentsOf so that a first gift adds to the starting 7: a gift of 3 makes 10,
// where += on a missing entry would make 3.
void addGradeFragments(world::Role& role, int job, int count) {
    role.gradeFragments[job] = fragmentsOf(role, job) + count;
}

void addCharacterHandlers(CommandRouter& router) {
    router.add(pb::CmdTypeCharacterFragmentStatus, CommandRouter::Access::NeedsSession, fragmentStatus);
    router.add(pb::CmdTypeCharacterGradeAdd, CommandRouter::Access::NeedsSession, raiseGrade);
    router.add(pb::CmdTypeCharacterUpgradeShow, CommandRouter::Access::NeedsSession, attributeValues);
    router.add(pb::CmdTypeCharacterUpgradeRandom, CommandRouter::Access::NeedsSession, reroll);
    router.add(pb::CmdTypeCharacterUpgradeSave, CommandRouter::Access::NeedsSession, saveReroll);
}

}  // namespace standin
