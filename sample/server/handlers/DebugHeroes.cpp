/*
 * Carries out the cheat commands that touch the band: who is in it, levels, worn pieces,
 * fragments, the leader and skills. Each command checks its numbers first and returns a refusal
 * before it changes anything, so a refused command leaves the role as it was. Numbers stay 64-bit
 * until a range check or a match with a hero in the band shows that they fit an int. The table at
 * the end ties the names to the functions, and heroCommands hands it to the dispatcher.
 */
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "handlers/CharacterHandlers.h"
#include "handlers/DebugCommands.h"
#include "handlers/PubHandlers.h"
#include "handlers/SkillHandlers.h"
#include "world/EquipmentValues.h"
#include "world/RoleProgress.h"

namespace standin::debug {

namespace {

// The heroes of the sample's character table, by job.
constexpr int kFirstJob = 0, kLastJob = 11;
// Sites count from 1, so this is both the highest site and the length of the piece table.
constexpr int kLastEquipSite = 6;
// The sample's plain piece of each site (1 helmet, 2 necklace, 3 weapon, 4 armour, 5 ring, 6 shoes); a weapon is of
// its wearer's job, the blade 3001 + 10 job.
constexpr std::array<int, kLastEquipSite> kPlainPieces{1001, 2001, 3001, 4001, 5001, 6001};
// Added to the weapon's base id once for each job number: job 0 gets 3001, job 4 gets 3041 and job
// 11 gets 3111.
constexpr int kWeaponSite = 3, kBladeStep = 10;
// The fragments a hero's shard gives, and where: 1 towards his hire at the pub, 2 towards his next grade, 3 towards
// his support skill.
constexpr int kShardFragments = 10;
// Unscoped, so that the values serve as case labels for the 64-bit second number without narrowing
// it first.
enum ShardPlace : int { kPubPlace = 1, kGradePlace = 2, kSupportPlace = 3 };

// Compares in 64 bits, so a number too large for an int matches no hero. The pointer leads into
// the role's own list: writes through it change the role, and it must not be kept across a call
// that adds or removes heroes.
pb::PlayerCharacterInfo* heroOf(world::Role& role, std::int64_t job) {
    auto it = std::find_if(role.characters.begin(), role.characters.end(),
                           [job](const pb::PlayerCharacterInfo& c) { return c.characherid() == job; });
    return it == role.characters.end() ? nullptr : &*it;
}

std::string heroName(int job) { return "hero " + std::to_string(job); }

bool isJob(std::int64_t job) { return job >= kFirstJob && job <= kLastJob; }

// The job range is checked before the casts, so they keep the number's value. A hero already there
// is refused, which keeps one record a job.
std::string addCharacter(world::Role& role, const Numbers& n, Told& told) {
    const std::string head = asked(n, false) + ": ";
    if (!isJob(n.first)) return head + refused("no hero of that job (0 to 11)");
    if (heroOf(role, n.first)) return head + refused(heroName(static_cast<int>(n.first)) + " is already in the band");
    joinRole(role, static_cast<int>(n.first));
    told.characters = true;
    return head + heroName(static_cast<int>(n.first)) + " joins the band";
}

// Fills the gaps only: with jobs 0, 1 and 2 in the band, 9 heroes join. When none was missing, no
// push is asked for and the answer says that 0 joined.
std::string addAllCharacters(world::Role& role, const Numbers&, Told& told) {
    int joined = 0;
    for (int job = kFirstJob; job <= kLastJob; ++job) {
        if (heroOf(role, job)) continue;
        joinRole(role, job);
        ++joined;
    }
    told.characters = joined > 0;
    return ": " + std::to_string(joined) + " heroes join the band, " + std::to_string(role.characters.size()) +
           " in all";
}

// The first number is the levels to add; the second, where given, the job of the one hero to raise.
std::string raise(world::Role& role, const Numbers& n, bool one, Told& told) {
    const std::string head = asked(n, one) + ": ";
    const std::optional<int> levels = atLeast(n.first, 1);
    if (!levels) return head + refused("give the levels to add in the first box");
    // The -1 of an empty second box matches no job, so it ends here as well instead of raising the
    // whole band.
    if (one && !heroOf(role, n.second)) return head + refused("that hero is not in the band");
    std::string levelsNow;
    for (pb::PlayerCharacterInfo& hero : role.characters) {
        if (one && hero.characherid() != n.second) continue;
        // The answer reads the level back from the hero after this call, so it tells the level
        // reached and not the sum asked for.
        world::raiseLevels(role, hero, *levels);
        levelsNow +=
            (levelsNow.empty() ? "" : ", ") + heroName(hero.characherid()) + " level " + std::to_string(hero.level());
    }
    // raiseLevels is handed the role as well as the hero, so the player status is sent along with
    // the heroes.
    told.characters = told.status = true;
    return head + levelsNow;
}

std::string addAllCharacterLevel(world::Role& role, const Numbers& n, Told& told) {
    return raise(role, n, false, told);
}

std::string addCharacterLevel(world::Role& role, const Numbers& n, Told& told) { return raise(role, n, true, told); }

// Wears the site's plain piece on the hero (sites in the panel's order: 1 helmet, 2 necklace, 3 weapon, 4 armour,
// 5 ring, 6 shoes).
std::string unlockEqu(world::Role& role, const Numbers& n, Told& told) {
    const std::string head = asked(n, true) + ": ";
    pb::PlayerCharacterInfo* hero = heroOf(role, n.first);
    if (!hero) return head + refused("that hero is not in the band");
    // This check must come before the table is read, as the site less 1 is the index into it.
    if (n.second < 1 || n.second > kLastEquipSite) return head + refused("the slot is 1 to 6");
    const int site = static_cast<int>(n.second);
    // An id of 0 marks an empty site. A worn piece is refused, not replaced, because this command
    // would not put the old one back in the bag.
    if (world::wornAt(*hero, site).id != 0) return head + refused("that slot already holds a piece");
    int piece = kPlainPieces[static_cast<std::size_t>(site - 1)];
    if (site == kWeaponSite) piece += kBladeStep * hero->characherid();
    // The piece goes on at level 1 and does not pass through the bag.
    world::wear(*hero, site, {piece, 1});
    told.characters = true;
    return head + heroName(hero->characherid()) + " wears item " + std::to_string(piece);
}

std::string fragmentAdd(world::Role& role, const Numbers& n, Told&) {
    const std::string head = asked(n, false) + ": ";
    const std::optional<int> count = atLeast(n.first, 1);
    if (!count) return head + refused("give the fragments to add");
    const std::vector<int> jobs = pubHeroJobs();
    // Every hero is tested before the first one is changed, so a single count that is too high
    // refuses the command for all and no hero is left ahead of the others.
    if (!std::all_of(jobs.begin(), jobs.end(), [&](int job) { return fits(role.pubFragments[job], *count); }))
        return head + refused(kTooMany);
    for (int job : jobs) role.pubFragments[job] += *count;
    return head + "each hero of the pub has " + std::to_string(*count) + " fragments more";
}

// Only the grade place asks that the hero be in the band. Fragments at the pub and towards the
// support skill can be given for any job from 0 to 11, hired or not. An empty second box comes as
// -1 and falls to the default.
std::string addCharacterFram(world::Role& role, const Numbers& n, Told&) {
    const std::string head = asked(n, true) + ": ";
    if (!isJob(n.first)) return head + refused("no hero of that job (0 to 11)");
    const int job = static_cast<int>(n.first);
    switch (n.second) {
        case kPubPlace:
            role.pubFragments[job] += kShardFragments;
            return head + heroName(job) + " has " + std::to_string(role.pubFragments[job]) + " fragments at the pub";
        case kGradePlace:
            if (!heroOf(role, job)) return head + refused("that hero is not in the band");
            addGradeFragments(role, job, kShardFragments);
            return head + heroName(job) + " has " + std::to_string(role.gradeFragments[job]) +
                   " fragments towards his grade";
        case kSupportPlace:
            role.skills.fragments[job] += kShardFragments;
            return head + heroName(job) + " has " + std::to_string(role.skills.fragments[job]) +
                   " fragments towards his support skill";
        default:
            return head + refused("the place is 1 (pub), 2 (grade) or 3 (support skill)");
    }
}

std::string changeLeader(world::Role& role, const Numbers& n, Told& told) {
    const std::string head = asked(n, false) + ": ";
    // Matching a hero in the band also shows that the number fits an int, so the cast below loses
    // nothing.
    if (!heroOf(role, n.first)) return head + refused("that hero is not in the band");
    role.status.set_teamleaderid(static_cast<int>(n.first));
    told.status = true;
    return head + heroName(static_cast<int>(n.first)) + " leads the team";
}

using SkillSetting = std::string (*)(world::Role&, int, int);

// Shared by both skill commands: `set` does the change and returns an empty text when it did, else
// the reason, and `what` begins the answer.
std::string setSkill(world::Role& role, const Numbers& n, SkillSetting set, const char* what) {
    const std::string head = asked(n, true) + ": ";
    const std::optional<int> id = atLeast(n.first, 0);
    const std::optional<int> level = atLeast(n.second, 0);
    // `set` is called only when both numbers fit, and a missing number gives a text that is not
    // empty. The last line, which reads both, is therefore reached only with both present. Level 0
    // passes here and is left to `set` to judge.
    const std::string refusal = id && level ? set(role, *id, *level) : "give the skill and its level";
    if (!refusal.empty()) return head + refused(refusal);
    return head + what + " " + std::to_string(*id) + " is at level " + std::to_string(*level);
}

std::string settingTeamSkill(world::Role& role, const Numbers& n, Told&) {
    return setSkill(role, n, setTeamSkill, "team skill");
}

std::string settingSupportSkill(world::Role& role, const Numbers& n, Told&) {
    return setSkill(role, n, setSupportSkill, "the support skill of hero");
}

std::string addSkillBook(world::Role& role, const Numbers& n, Told&) {
    const std::string head = asked(n, false) + ": ";
    const std::optional<int> books = atLeast(n.first, 1);
    if (!books) return head + refused("give the skill books to add");
    if (!fits(role.skills.skillBooks, *books)) return head + refused(kTooMany);
    role.skills.skillBooks += *books;
    return head + "now " + std::to_string(role.skills.skillBooks) + " skill books";
}

// The dispatcher compares names exactly, letter case included, so "addallCharacter" must keep its
// small a. The array's length follows from its entries, so a new command needs only its function
// and a row here.
constexpr std::array kCommands{
    Command{"addCharacter", addCharacter},
    Command{"addallCharacter", addAllCharacters},
    Command{"addAllCharacterLevel", addAllCharacterLevel},
    Command{"addCharacterLevel", addCharacterLevel},
    Command{"unlockEqu", unlockEqu},
    Command{"fragmentAdd", fragmentAdd},
    Command{"addCharacterFram", addCharacterFram},
    Command{"changeLeader", changeLeader},
    Command{"settingTeamSkill", settingTeamSkill},
    Command{"settingSupportSkill", settingSupportSkill},
    Command{"addSkillBook", addSkillBook},
};

}  // namespace

// The span views an array that lives as long as the program, so a caller may keep it.
std::span<const Command> heroCommands() { return kCommands; }

}  // namespace standin::debug
