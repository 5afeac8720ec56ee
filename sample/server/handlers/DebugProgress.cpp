/*
 * Carries out the cheat commands on the role's counters, goods and progress. Plain counters of the
 * player status share one adder, which the table instantiates with a getter and a setter for each;
 * the others check their numbers and then hand the change to the world, bag, pet, union or board
 * functions, or write the role directly. A command sets a Told mark only after its change went
 * through, so refusals cause no push. Changes to the bag, the mailbox, the pets or the undead
 * tower set no mark, as Told has none for them.
 */
#include <algorithm>
#include <array>
#include <string>

#include "handlers/BagHandlers.h"
#include "handlers/DebugCommands.h"
#include "handlers/PetHandlers.h"
#include "handlers/RunningsHandlers.h"
#include "handlers/UnionHandlers.h"
#include "world/ContentItems.h"
#include "world/MissionProgress.h"
#include "world/RoleProgress.h"

namespace standin::debug {

namespace {

// Kinds of undead star run from 0 to this one, so there are six.
constexpr int kLastStarKind = 5;
// The stars a pet has when its card is given by the panel.
constexpr int kPetStars = 1;

// A currency or counter of the player status that a command adds its first number to.
struct Counter {
    std::int32_t (pb::PlayerStatus::*get)() const;
    void (pb::PlayerStatus::*set)(std::int32_t);
};

// Adds through the getter and setter it is given and refuses instead of clamping. An amount of 0
// is accepted and so just shows the present total, while the -1 of an empty box is refused.
std::string addTo(world::Role& role, const Numbers& n, Counter counter, Told& told) {
    const std::string head = asked(n, false) + ": ";
    // The sum is taken in 64 bits so that a total the 32-bit field cannot hold is seen before the
    // setter narrows it: 2147483600 held and 100 more make 2147483700, which is refused.
    const std::int64_t total = static_cast<std::int64_t>((role.status.*counter.get)()) + n.first;
    if (n.first < 0) return head + refused("give an amount of 0 or more");
    if (total > INT32_MAX) return head + refused("that would pass the most it holds, " + std::to_string(INT32_MAX));
    (role.status.*counter.set)(static_cast<std::int32_t>(total));
    told.status = true;
    return head + "now " + std::to_string(total);
}

// The getter and setter are template arguments because a table entry is a plain function pointer
// and cannot carry data. Each pair thus yields a function of its own with the signature of Run.
template <std::int32_t (pb::PlayerStatus::*Get)() const, void (pb::PlayerStatus::*Set)(std::int32_t)>
std::string addToStatus(world::Role& role, const Numbers& n, Told& told) {
    return addTo(role, n, {Get, Set}, told);
}

std::string addTeamExp(world::Role& role, const Numbers& n, Told& told) {
    const std::string head = asked(n, false) + ": ";
    const std::optional<int> exp = atLeast(n.first, 1);
    if (!exp) return head + refused("give the experience to add");
    // The experience may raise the team's level, so the answer is read from the status after this
    // call and both the status and the heroes are sent.
    world::gainExp(role, *exp);
    told.status = told.characters = true;
    return head + "team level " + std::to_string(role.status.level()) + ", " + std::to_string(role.status.teamexp()) +
           "/" + std::to_string(role.status.nextlevelreqexp()) + " experience";
}

// The game cannot show an item its item table lacks.
std::string noSuchItem(int item) { return "the item table has no item " + std::to_string(item); }

std::string addItem(world::Role& role, const Numbers& n, Told&) {
    const std::string head = asked(n, true) + ": ";
    const std::optional<int> item = atLeast(n.first, 1);
    const std::optional<int> count = atLeast(n.second, 1);
    if (!item || !count) return head + refused("give an item id and a count above 0");
    if (!world::isContentItem(*item)) return head + refused(noSuchItem(*item));
    // A bag without room for all of it takes none, so that the refusal says what the bag holds.
    if (!bag::holds(bag::open(role), *item, *count)) return head + refused("the bag is full");
    // receive needs a place to note the slots it changed. The note is dropped here, as a command
    // can answer only with text and the Told marks.
    pb::MoveBagItem move;
    bag::receive(role, *item, *count, move);
    return head + "item " + std::to_string(*item) + " is in the bag";
}

std::string addSystemBox(world::Role& role, const Numbers& n, Told&) {
    const std::string head = asked(n, true) + ": ";
    const std::optional<int> item = atLeast(n.first, 1);
    const std::optional<int> count = atLeast(n.second, 1);
    if (!item || !count) return head + refused("give an item id and a count above 0");
    if (!world::isContentItem(*item)) return head + refused(noSuchItem(*item));
    // The new mail's log id is one above the highest in the mailbox, so it differs from every mail
    // there: ids 3 and 7 give 8, and an empty mailbox gives 1. Gaps are not filled.
    int logId = 1;
    for (const pb::PbSystemMailBox& mail : role.mails) logId = std::max(logId, mail.logid() + 1);
    pb::PbSystemMailBox& mail = role.mails.emplace_back();
    mail.set_logid(logId);
    mail.set_itemid(*item);
    mail.set_itemnum(*count);
    // Currency and value are 0, so the mail carries the item alone.
    mail.set_currencytype(0);
    mail.set_currencyvalue(0);
    mail.set_name("Cheat panel");
    mail.set_desctext("A gift from the cheat panel");
    mail.set_icontype(0);
    return head + "a mail with the item waits in the mailbox";
}

std::string putItemToUnionBag(world::Role& role, const Numbers& n, Told&) {
    const std::string head = asked(n, true) + ": ";
    const std::optional<int> item = atLeast(n.first, 1);
    const std::optional<int> count = atLeast(n.second, 1);
    // The warehouse is asked only when both numbers are valid. It returns an empty text when it
    // took the item and the reason otherwise, so the lines after the refusal can read both
    // numbers.
    const std::string refusal = item && count ? putIntoUnionBag(role, *item, *count) : "give an item id and a count";
    if (!refusal.empty()) return head + refused(refusal);
    return head + "item " + std::to_string(*item) + " is in the union's warehouse";
}

std::string getMonsterCard(world::Role& role, const Numbers& n, Told&) {
    const std::string head = asked(n, false) + ": ";
    const std::optional<int> monster = atLeast(n.first, 1);
    // A missing number and an id that is no pet get the same refusal, which lists the valid ids so
    // that the next try can name one.
    if (!monster || !pets::isPet(*monster)) {
        std::string ids;
        for (const int pet : pets::petMonsterIds()) ids += (ids.empty() ? "" : ", ") + std::to_string(pet);
        return head + refused("no pet of that monster id; the pets are " + ids);
    }
    // The id is known to be a pet's by now, so a failure is answered as a full pet bag.
    if (!pets::give(role, *monster, kPetStars)) return head + refused("the pet bag is full");
    return head + "a card of monster " + std::to_string(*monster) + " is in the pet bag";
}

// A mission command's answer: what became of the mission, or why nothing did.
std::string missionAnswer(const Numbers& n, world::MissionStep step, const char* done) {
    const std::string head = asked(n, false) + ": ";
    switch (step) {
        case world::MissionStep::Done:
            return head + "mission " + std::to_string(n.first) + " " + done;
        case world::MissionStep::Unknown:
            return head + refused("no mission of that id");
        case world::MissionStep::NotOffered:
            return head + refused("the mission is not taken, or already handed in");
        case world::MissionStep::NotReady:
            return head + refused("the mission is not done yet");
    }
    // Reached only by a step the switch does not name. A new step needs a case above, or its
    // answer ends after the number.
    return head;
}

// A number below 1 or past an int becomes 0, so the mission functions are handed an int in each
// case and the step they report decides the answer.
int missionId(const Numbers& n) { return atLeast(n.first, 1).value_or(0); }

std::string missionDebug(world::Role& role, const Numbers& n, Told&) {
    return missionAnswer(n, world::readyMission(role, missionId(n)), "is ready to hand in");
}

std::string removeMission(world::Role& role, const Numbers& n, Told&) {
    return missionAnswer(n, world::offerMissionAgain(role, missionId(n)), "is offered again");
}

std::string finishMission(world::Role& role, const Numbers& n, Told& told) {
    const world::MissionStep step = world::finishMission(role, missionId(n));
    // Handing in pays the mission's reward, so the status and the heroes are pushed, but only when
    // the step is Done.
    told.status = told.characters = step == world::MissionStep::Done;
    return missionAnswer(n, step, "is handed in and paid");
}

std::string runningMissionClear(world::Role& role, const Numbers&, Told& told) {
    // This only completes the mission on the board. The reward is not paid here and is left for
    // the player to claim.
    if (!finishBoardMission(role)) return ": " + refused("the board game has no mission waiting");
    told.status = true;
    return ": the board game's mission is done; claim its reward on the board";
}

std::string addRunningsTime(world::Role& role, const Numbers& n, Told& told) {
    const std::string head = asked(n, false) + ": ";
    const std::optional<int> throws = atLeast(n.first, 1);
    if (!throws) return head + refused("give the throws to add");
    // Tested before the throws are added; the answer then reads the count back from the board.
    if (!fits(role.board.times, *throws)) return head + refused(kTooMany);
    addBoardThrows(role, *throws);
    told.status = true;
    return head + "now " + std::to_string(role.board.times) + " throws";
}

std::string addUndeadStar(world::Role& role, const Numbers& n, Told&) {
    const std::string head = asked(n, true) + ": ";
    const std::optional<int> stars = atLeast(n.first, 1);
    // The kind is checked while still 64-bit, before it becomes a key. Kind 0 is valid, whereas an
    // empty second box gives -1 and is refused.
    if (!stars || n.second < 0 || n.second > kLastStarKind) return head + refused("give the stars and a kind 0 to 5");
    // A reference, so that the addition below changes the role's own count.
    int& held = role.undeadStars[static_cast<int>(n.second)];
    if (!fits(held, *stars)) return head + refused(kTooMany);
    held += *stars;
    return head + "now " + std::to_string(held) + " undead stars of kind " + std::to_string(n.second);
}

// Opens one floor a call and reads neither number.
std::string addPlayerUndeadFloor(world::Role& role, const Numbers&, Told&) {
    ++role.undeadFloor;
    return ": the undead tower is open to floor " + std::to_string(role.undeadFloor);
}

std::string cleanUndeadPoints(world::Role& role, const Numbers& n, Told&) {
    const std::string head = asked(n, false) + ": ";
    const bool known = std::any_of(role.characters.begin(), role.characters.end(),
                                   [&](const pb::PlayerCharacterInfo& c) { return c.characherid() == n.first; });
    // A match with a hero in the band shows that the number fits an int, which the cast below
    // relies on.
    if (!known) return head + refused("that hero is not in the band");
    // erase returns how many entries it removed, so 0 means that the hero had no points; that is
    // answered as such and not refused.
    const auto cleared = role.undeadPoints.erase(static_cast<int>(n.first));
    return head + (cleared ? "the hero's undead points are cleared" : "the hero had no undead points");
}

std::string restBattleClassicTimes(world::Role& role, const Numbers&, Told&) {
    // Sets the count instead of adding to it, so running the command twice gives no more plays
    // than running it once.
    role.classicSinglePlays = world::kClassicSinglePlays;
    return ": " + std::to_string(role.classicSinglePlays) + " classic battle plays left today";
}

// The same rules hold as for the hero commands: exact names, one row a command. The hero table is
// searched first, so a name found there would hide an equal one here.
constexpr std::array kCommands{
    Command{"addMoney", addToStatus<&pb::PlayerStatus::coin, &pb::PlayerStatus::set_coin>},
    Command{"addGemNum", addToStatus<&pb::PlayerStatus::chargegem, &pb::PlayerStatus::set_chargegem>},
    Command{"addBasicEnergy", addToStatus<&pb::PlayerStatus::basicenergy, &pb::PlayerStatus::set_basicenergy>},
    Command{"addSysEnergy", addToStatus<&pb::PlayerStatus::extraenergy, &pb::PlayerStatus::set_extraenergy>},
    Command{"addRevivalNum", addToStatus<&pb::PlayerStatus::revivalnum, &pb::PlayerStatus::set_revivalnum>},
    Command{"addTeamExp", addTeamExp},
    Command{"addItem", addItem},
    Command{"addSystemBox", addSystemBox},
    Command{"putItemToUnionBag", putItemToUnionBag},
    Command{"getMonsterCard", getMonsterCard},
    Command{"missionDebug", missionDebug},
    Command{"removeMission", removeMission},
    Command{"finishMission", finishMission},
    Command{"runningMissionClear", runningMissionClear},
    Command{"addRunningsTime", addRunningsTime},
    Command{"addUndeadStar", addUndeadStar},
    Command{"addPlayerUndeadFloor", addPlayerUndeadFloor},
    Command{"cleanUndeadPoints", cleanUndeadPoints},
    Command{"restBattleClassicTimes", restBattleClassicTimes},
};

}  // namespace

std::span<const Command> progressCommands() { return kCommands; }

}  // namespace standin::debug
