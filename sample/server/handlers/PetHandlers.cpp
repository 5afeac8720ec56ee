/*
 * Keeps a role's pet cards and answers the commands that list, wear, move, merge and feed them.
 * The state lives in role.pets: a bag of loose cards, eight sites for each character, and a
 * counter that numbers cards. A worn card leaves the bag for its site, so merging and feeding,
 * which look only in the bag, can't reach it. Each handler does its work inside updateRole, notes
 * a refusal in a captured string, and builds its reply once the update has returned. Changes to
 * worn cards pass through applyWear, which keeps the role's status in step.
 */
#include "handlers/PetHandlers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "handlers/BagHandlers.h"
#include "handlers/BattleHandlers.h"
#include "handlers/RunningsHandlers.h"
#include "handlers/UnlockHandlers.h"
#include "protocol/BagProto.pb.h"
#include "world/ContentTables.h"

namespace standin {

namespace {

constexpr int kSites = 8;
// A site's seqid doubles as its state: -2 is locked, -1 is open and empty, and zero or more is the
// number of the card worn there.
constexpr int kLocked = -2;
constexpr int kOpen = -1;
// Reported to the client by petBag and checked by pets::keep before it adds a card.
constexpr int kBagSize = 80;
constexpr int kRuby = 7101;
constexpr int kSapphire = 7102;
constexpr int kMaxStars = 6;
constexpr int kValuePerLevel = 10;
// Two stars allow level 20, but feed also stops where the pet level table has no row.
constexpr int kLevelCapPerStar = 10;
// The sites a character starts with open; the others wait for their unlock.
constexpr int kOpenAtStart = 2;

struct Sample {
    int monsterId, star, level;
};
// Three slimes to merge, a bat and a goblin, and three wolves to feed.
constexpr Sample kSampleCards[] = {{1001, 1, 3}, {1001, 1, 2}, {1001, 2, 4}, {1002, 2, 4},
                                   {1003, 1, 6}, {1004, 1, 1}, {1004, 1, 1}, {1004, 1, 2}};
// A card's star effects: the property type it gains at each star count.
constexpr int kStarEffects[kMaxStars] = {1, 3, 2, 14, 13, 12};
// At most this many cards are fed to one card at once, as the sacrifice screen allows.
constexpr int kMostFed = 20;

// The sample's pet monsters as the monster table has them: rarity and feeding value.
struct PetMonster {
    int monsterId, rarity, feedValue;
};
// The rarity, less one, is a column index into kLevelExp, so it must stay within 1 to kRarities.
constexpr std::array<PetMonster, 6> kPetMonsters{
    {{1001, 1, 5}, {1002, 2, 5}, {1003, 3, 10}, {1004, 4, 10}, {1005, 5, 15}, {1010, 4, 25}}};
// The rarity table's star value of a card (by rarity 1 to 6, then stars 1 to 6) and its experience formula: a fed
// card yields its monster's feeding value times that star value, and ten for each of its levels.
constexpr int kStarValuePerRarityStar = 10;
constexpr int kExpPerFedLevel = 10;
// The pet level table: the experience a card needs at levels 1 to 3 for the next level, by stars (1 and 2) and
// rarity (1 to 6). Past its rows a card gains no level.
constexpr int kLevelRows = 3, kStarRows = 2, kRarities = 6;
// Indexed by stars, level and rarity, each less one: two stars, level 1 and rarity 3 read
// [1][0][2], which is 28.
constexpr int kLevelExp[kStarRows][kLevelRows][kRarities] = {
    {{10, 12, 14, 16, 18, 20}, {20, 24, 28, 32, 36, 40}, {30, 36, 42, 48, 54, 60}},
    {{20, 24, 28, 32, 36, 40}, {40, 48, 56, 64, 72, 80}, {60, 72, 84, 96, 108, 120}},
};

// The answer when updateRole returns false; in that case the results captured by the update are
// not used.
Reply noRole() { return Reply::refusal(pb::CODE_ROLE_NOT_CREATED, "no role on this server yet"); }

template <class Message>
bool payload(const RequestContext& context, Message& message) {
    return context.command.has_obj() && protocol::parsePartial(message, context.command.obj());
}

// Empty when the payload is absent, doesn't parse or carries no number, so an explicit zero stays
// distinct from a missing value.
std::optional<int> numberOf(const RequestContext& context) {
    pb::NumCmdObj number;
    if (!payload(context, number) || !number.has_numvalue()) return std::nullopt;
    return number.numvalue();
}

// Rebuilds the effects from the star count: three stars give the types 1, 3 and 2. The old list is
// cleared first because merge calls this on a copy that already has effects. Call it after every
// change of stars.
void giveStars(pb::PbPetCard& card) {
    card.clear_petstareffect();
    // The cap keeps the index inside kStarEffects even if a card claims more stars.
    for (int star = 1; star <= std::min(card.star(), kMaxStars); ++star) {
        pb::PbPetStarEffect* effect = card.add_petstareffect();
        effect->set_starnum(star);
        effect->set_effecttype(kStarEffects[star - 1]);
    }
}

world::PetRecord& open(world::Role& role) {
    world::PetRecord& pets = role.pets;
    if (pets.started) return pets;
    pets.started = true;
    for (const Sample& sample : kSampleCards) {
        pb::PbPetCard card;
        card.set_monsterid(sample.monsterId);
        card.set_star(sample.star);
        card.set_level(sample.level);
        card.set_exp(0);
        card.set_seqid(pets.nextSeq++);
        giveStars(card);
        pets.bag.push_back(card);
    }
    return pets;
}

bool hasCharacter(const world::Role& role, int job) {
    return std::any_of(role.characters.begin(), role.characters.end(),
                       [job](const pb::PlayerCharacterInfo& c) { return c.characherid() == job; });
}

// Creates the character's eight sites on first use, the first two open and the rest locked. The
// lookup itself adds an entry for an unknown job, so callers that need a real character check
// hasCharacter first.
std::vector<pb::PbPetCard>& sitesOf(world::Role& role, int job) {
    std::vector<pb::PbPetCard>& sites = open(role).sites[job];
    if (sites.empty()) {
        for (int i = 0; i < kSites; ++i) {
            pb::PbPetCard site;
            site.set_monsterid(-1);
            site.set_star(0);
            site.set_level(0);
            site.set_exp(0);
            site.set_seqid(i < kOpenAtStart ? kOpen : kLocked);
            sites.push_back(site);
        }
    }
    return sites;
}

// Matches the open sites sitesOf creates. Starting from a fresh card also drops the star effects
// of whatever was worn there.
pb::PbPetCard emptySite() {
    pb::PbPetCard site;
    site.set_monsterid(-1);
    site.set_star(0);
    site.set_level(0);
    site.set_exp(0);
    site.set_seqid(kOpen);
    return site;
}

// Returns the end of the bag when no card has the number. Adding or erasing cards can invalidate
// the iterator, so callers copy what they need before changing the bag.
std::vector<pb::PbPetCard>::iterator inBag(world::PetRecord& pets, int seq) {
    return std::find_if(pets.bag.begin(), pets.bag.end(), [seq](const pb::PbPetCard& c) { return c.seqid() == seq; });
}

// Adds up all stacks of the item: stacks of 3 and 2 count as 5.
int gemCount(world::Role& role, int itemId) {
    int count = 0;
    for (const pb::ObjData& item : bag::open(role).items)
        if (item.id() == itemId) count += item.num();
    return count;
}

// Takes one gem from the first stack that has any. It returns straight after the take, so the loop
// never goes on over a list that has just been changed.
bool takeGem(world::Role& role, int itemId) {
    world::BagRecord& bagRecord = bag::open(role);
    for (const pb::ObjData& item : bagRecord.items) {
        if (item.id() != itemId || item.num() < 1) continue;
        pb::MoveBagItem move;
        bag::take(bagRecord, item.index(), 1, move);
        return true;
    }
    return false;
}

pb::PlayerCharacterInfo* characterOf(world::Role& role, int job) {
    for (pb::PlayerCharacterInfo& c : role.characters)
        if (c.characherid() == job) return &c;
    return nullptr;
}

// The leader is followed by the monsters of its sites; the character's value follows what it wears.
void applyWear(world::Role& role, int job, int levelChange) {
    // The value moves by the difference in worn levels, 10 for each: a level 4 card replacing a
    // level 2 card adds 20. Callers must pass the exact difference, since the total is never
    // recomputed.
    if (pb::PlayerCharacterInfo* character = characterOf(role, job))
        character->set_charactervalue(character->charactervalue() + levelChange * kValuePerLevel);
    // The list is rebuilt from the leader's sites whichever character changed, in site order. This
    // is why a move between sites must come through here as well.
    role.status.clear_followmonsterid();
    for (const pb::PbPetCard& site : sitesOf(role, role.status.teamleaderid()))
        if (site.seqid() >= 0) role.status.add_followmonsterid(site.monsterid());
}

// Lists what a swap does to the character: the first star effect of the card put on, with its
// level, then that of the card taken off, with its level negated. A level 4 slime replacing a
// level 3 one gives types 1 and 1 with values 4 and -3. A null card adds nothing.
pb::PbPetCharacterEff changeOf(int job, const pb::PbPetCard* on, const pb::PbPetCard* off) {
    pb::PbPetCharacterEff change;
    change.set_characterid(job);
    auto add = [&change](const pb::PbPetCard* card, int sign) {
        if (!card || card->petstareffect_size() == 0) return;
        change.add_efftype(card->petstareffect(0).effecttype());
        change.add_effvalue(sign * card->level());
    };
    add(on, 1);
    add(off, -1);
    return change;
}

// The role must be the state after the change, since both pushes are built from it.
Reply withPushes(Reply reply, const world::Role& role) {
    reply.pushes.push_back(characterStatusPush(role));
    reply.pushes.push_back(playerStatusPush(role.status));
    return reply;
}

std::optional<Reply> petBag(RequestContext& context) {
    pb::PbPetBag bagReply;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        world::PetRecord& pets = open(role);
        bagReply.set_petbagsize(kBagSize);
        for (const pb::PbPetCard& card : pets.bag) *bagReply.add_petcards() = card;
        // Pairs each gem with the two methods that add its id and count, so the two lists stay
        // aligned. A gem the role has none of is still listed, with a count of zero.
        for (const auto& [id, ids, nums] :
             {std::tuple{kRuby, &pb::PbPetBag::add_rubyid, &pb::PbPetBag::add_rubynum},
              std::tuple{kSapphire, &pb::PbPetBag::add_sapphireid, &pb::PbPetBag::add_sapphirenum}}) {
            (bagReply.*ids)(id);
            (bagReply.*nums)(gemCount(role, id));
        }
    });
    if (!known) return noRole();
    return Reply::success(bagReply);
}

std::optional<Reply> equipedCards(RequestContext& context) {
    const std::optional<int> job = numberOf(context);
    if (!job) return Reply::refusal(kCodeBadRequest, "bad character");
    pb::PbPetCardArray list;
    bool own = false;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        own = hasCharacter(role, *job);
        // Leaving before sitesOf keeps a wrong number from creating eight sites for a character
        // the role doesn't have.
        if (!own) return;
        for (const pb::PbPetCard& site : sitesOf(role, *job)) *list.add_petcardarray() = site;
    });
    if (!known) return noRole();
    if (!own) return Reply::refusal(kCodeBadRequest, "No such character");
    return Reply::success(list);
}

// Covers three cases: a seqid of -1 takes the worn card off, a bag card goes on an empty site, or
// it replaces the worn card, which returns to the bag.
std::optional<Reply> putCard(RequestContext& context) {
    pb::PbPetCardPut put;
    if (!payload(context, put)) return Reply::refusal(kCodeBadRequest, "bad pet card put");
    std::string refusal;
    pb::PbPetPutCardResult result;
    std::optional<world::Role> after;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        // The cast to void lets one statement set the refusal and leave the lambda. Each such exit
        // comes before any card is moved.
        if (!hasCharacter(role, put.characterid())) return void(refusal = "No such character");
        if (put.site() < 0 || put.site() >= kSites) return void(refusal = "No such pet site");
        std::vector<pb::PbPetCard>& sites = sitesOf(role, put.characterid());
        pb::PbPetCard& site = sites[static_cast<size_t>(put.site())];
        if (site.seqid() == kLocked) return void(refusal = "This pet site is still locked");
        world::PetRecord& pets = role.pets;
        // A copy, because the site is overwritten below while the old card is still needed for the
        // bag, the reply and the level difference.
        const std::optional<pb::PbPetCard> old = site.seqid() >= 0 ? std::optional(site) : std::nullopt;
        if (put.seqid() == kOpen) {
            if (!old) return void(refusal = "Nothing to take off");
            pets.bag.push_back(*old);
            site = emptySite();
            *result.mutable_retcard() = *old;
            *result.mutable_petcharactereff() = changeOf(put.characterid(), nullptr, &*old);
            applyWear(role, put.characterid(), -old->level());
        } else {
            auto card = inBag(pets, put.seqid());
            if (card == pets.bag.end()) return void(refusal = "No such pet card");
            // Copied before the erase, which invalidates the iterator.
            const pb::PbPetCard worn = *card;
            pets.bag.erase(card);
            site = worn;
            if (old) {
                pets.bag.push_back(*old);
                *result.mutable_retcard() = *old;
            }
            *result.mutable_petcharactereff() = changeOf(put.characterid(), &worn, old ? &*old : nullptr);
            applyWear(role, put.characterid(), worn.level() - (old ? old->level() : 0));
        }
        // Taken last so that the snapshot holds the new status. It is set only on success, so it
        // may be dereferenced only after the role and refusal checks below.
        after = role;
    });
    if (!known) return noRole();
    if (!refusal.empty()) return Reply::refusal(kCodeBadRequest, refusal);
    return withPushes(Reply::success(result), *after);
}

std::optional<Reply> moveCard(RequestContext& context) {
    pb::PbPetMove move;
    if (!payload(context, move)) return Reply::refusal(kCodeBadRequest, "bad pet move");
    std::string refusal;
    std::optional<world::Role> after;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        if (!hasCharacter(role, move.characterid())) return void(refusal = "No such character");
        // A negative site becomes a huge unsigned number, so the single upper bound check below
        // refuses it as well.
        const auto from = static_cast<size_t>(move.srcsite()), to = static_cast<size_t>(move.distsite());
        if (from >= kSites || to >= kSites) return void(refusal = "No such pet site");
        std::vector<pb::PbPetCard>& sites = sitesOf(role, move.characterid());
        // Below zero covers both an open, empty site and a locked one.
        if (sites[from].seqid() < 0) return void(refusal = "Nothing to move");
        if (sites[to].seqid() == kLocked) return void(refusal = "This pet site is still locked");
        // The swap serves both cases: two worn cards trade places, and with an empty target its
        // open state moves back to the source site.
        std::swap(sites[from], sites[to]);
        // The same cards are still worn, so the value doesn't change, but the order of the
        // following monsters can.
        applyWear(role, move.characterid(), 0);
        after = role;
    });
    if (!known) return noRole();
    if (!refusal.empty()) return Reply::refusal(kCodeBadRequest, refusal);
    // Names the character without any effects, because a move leaves the worn cards as they were.
    pb::PbPetCharacterEff unchanged;
    unchanged.set_characterid(move.characterid());
    return withPushes(Reply::success(unchanged), *after);
}

std::optional<Reply> siteEffects(RequestContext& context) {
    const std::optional<int> job = numberOf(context);
    if (!job) return Reply::refusal(kCodeBadRequest, "bad character");
    pb::PbPetCharacterEff effects;
    effects.set_characterid(*job);
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        for (const pb::PbPetCard& site : sitesOf(role, *job)) {
            const bool worn = site.seqid() >= 0 && site.petstareffect_size() > 0;
            // Every site adds a pair, with zeros where nothing is worn, so a position in the reply
            // is a site number. A lone level 4 slime on the first site gives the value 4 followed
            // by seven zeros.
            effects.add_efftype(worn ? site.petstareffect(0).effecttype() : 0);
            effects.add_effvalue(worn ? site.level() : 0);
        }
    });
    if (!known) return noRole();
    return Reply::success(effects);
}

// Replaces two bag cards of one monster with a new one that keeps the main card's level and
// experience. A ruby id in the request raises its stars by one: one-star slimes of levels 3 and 2,
// the first as main card, become a two-star slime of level 3.
std::optional<Reply> merge(RequestContext& context) {
    pb::PbPetCardUse use;
    if (!payload(context, use) || use.damagecard_size() != 1) return Reply::refusal(kCodeBadRequest, "bad merge");
    std::string refusal;
    pb::PbPetCard made;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        world::PetRecord& pets = open(role);
        auto main = inBag(pets, use.maincard()), second = inBag(pets, use.damagecard(0));
        // Comparing the iterators refuses a request that names one card as both halves.
        if (main == pets.bag.end() || second == pets.bag.end() || main == second)
            return void(refusal = "No such pet card");
        if (main->monsterid() != second->monsterid()) return void(refusal = "Only cards of one monster merge");
        if (main->star() >= kMaxStars) return void(refusal = "This card has all its stars");
        // Zero stands for a gem not asked for. Both gems are checked before anything changes, so a
        // missing one leaves the cards as they were.
        for (int gem : {use.has_rubyid() ? use.rubyid() : 0, use.has_sapphireid() ? use.sapphireid() : 0})
            if (gem != 0 && gemCount(role, gem) < 1) return void(refusal = "No such gem left");
        made = *main;
        if (use.has_rubyid()) made.set_star(made.star() + 1);
        // The result gets a number of its own, so the numbers of the two used cards no longer find
        // anything.
        made.set_seqid(pets.nextSeq++);
        giveStars(made);
        // Copied out because erase_if shifts cards while it runs, and the two iterators would then
        // refer to other cards.
        const int mainSeq = main->seqid(), secondSeq = second->seqid();
        std::erase_if(pets.bag, [&](const pb::PbPetCard& c) { return c.seqid() == mainSeq || c.seqid() == secondSeq; });
        pets.bag.push_back(made);
        if (use.has_rubyid()) takeGem(role, use.rubyid());
        if (use.has_sapphireid()) takeGem(role, use.sapphireid());
    });
    if (!known) return noRole();
    if (!refusal.empty()) return Reply::refusal(kCodeBadRequest, refusal);
    return Reply::success(made);
}

const PetMonster* petMonsterOf(int monsterId) {
    const auto* monster = std::find_if(kPetMonsters.begin(), kPetMonsters.end(),
                                       [monsterId](const PetMonster& m) { return m.monsterId == monsterId; });
    return monster == kPetMonsters.end() ? nullptr : monster;
}

// The experience a card yields when it is fed to another; none for a monster the tables do not know.
int expYielded(const pb::PbPetCard& card) {
    const PetMonster* monster = petMonsterOf(card.monsterid());
    if (!monster) return 0;
    // A two-star, level 4 slime has the star value 10 * 1 * 2 = 20, so it yields 5 * 20 + 4 * 10 =
    // 140.
    const int starValue = kStarValuePerRarityStar * monster->rarity * card.star();
    return monster->feedValue * starValue + card.level() * kExpPerFedLevel;
}

// The experience a card needs at its level for the next one, or none past the pet level table.
std::optional<int> expForNextLevel(const pb::PbPetCard& card) {
    const PetMonster* monster = petMonsterOf(card.monsterid());
    // These bounds protect the table index below. They also mean that a card of three or more
    // stars, or one at level 4, gains no further level.
    if (!monster || card.star() < 1 || card.star() > kStarRows || card.level() < 1 || card.level() > kLevelRows)
        return std::nullopt;
    return kLevelExp[card.star() - 1][card.level() - 1][monster->rarity - 1];
}

// Gives the card the experience: it rises a level each time it holds what its level needs, up to the top level of
// its stars, and keeps the rest, as the sacrifice screen's preview counts it.
void feed(pb::PbPetCard& card, int exp) {
    // A one-star, level 1 slime given 35 spends 10 and then 20, reaches level 3 and keeps 5, as
    // the next level needs 30. The cap would be 10 here, but the table's last row ends the climb
    // at level 4 first.
    const int top = card.star() * kLevelCapPerStar;
    for (std::optional<int> need = expForNextLevel(card); card.level() < top && need && exp >= *need;
         need = expForNextLevel(card)) {
        exp -= *need;
        card.set_level(card.level() + 1);
    }
    card.set_exp(exp);
}

std::optional<Reply> sacrifice(RequestContext& context) {
    pb::PbPetCardUse use;
    if (!payload(context, use) || use.damagecard_size() == 0) return Reply::refusal(kCodeBadRequest, "bad sacrifice");
    if (use.damagecard_size() > kMostFed) return Reply::refusal(kCodeBadRequest, "At most 20 cards are fed at once");
    // The set exposes repeated numbers: 7 and 7 leave one entry against two sent. Without this a
    // card could count twice, and a main card on the list would be fed to itself and then erased.
    const std::set<int> fedSeqs(use.damagecard().begin(), use.damagecard().end());
    if (fedSeqs.size() != static_cast<std::size_t>(use.damagecard_size()) || fedSeqs.count(use.maincard()) != 0)
        return Reply::refusal(kCodeBadRequest, "No such pet card");
    std::string refusal;
    pb::PbPetCard fed;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        world::PetRecord& pets = open(role);
        auto main = inBag(pets, use.maincard());
        if (main == pets.bag.end()) return void(refusal = "No such pet card");
        // Starts from what the main card already holds, since feed stores the remainder over the
        // old value.
        int exp = main->exp();
        for (int seq : fedSeqs) {
            auto card = inBag(pets, seq);
            // The yields are only summed up to here, so one unknown number refuses the whole
            // request with the bag and the main card unchanged.
            if (card == pets.bag.end()) return void(refusal = "No such pet card");
            exp += expYielded(*card);
        }
        // Feeding and copying come before the erase, which may shift the main card and invalidate
        // its iterator. With the sample wolves, feeding those of levels 1 and 2 to the other
        // yields 410 + 420 = 830; the climb to level 4 costs 16 + 32 + 48 = 96, and 734 is kept.
        feed(*main, exp);
        fed = *main;
        std::erase_if(pets.bag, [&](const pb::PbPetCard& c) { return fedSeqs.count(c.seqid()) != 0; });
        // Counts once for each successful request, however many cards were fed.
        countBoardMission(role, kBoardPetFeeding);
    });
    if (!known) return noRole();
    if (!refusal.empty()) return Reply::refusal(kCodeBadRequest, refusal);
    return Reply::success(fed);
}

}  // namespace

namespace pets {

// Opens one locked site for its costs. Sites are numbered from 1 here, unlike in putCard and
// moveCard: index 3 is element 2, the first one locked at the start.
std::optional<Reply> unlockSite(RequestContext& context, const pb::ObjData& asked) {
    std::string refusal;
    pb::Result status;
    const bool known = context.state.updateRole(*context.account, [&](world::Role& role) {
        if (!asked.has_characterid() || !hasCharacter(role, asked.characterid()))
            return void(refusal = "No such character");
        if (asked.index() < 1 || asked.index() > kSites) return void(refusal = "No such pet site");
        pb::PbPetCard& site = sitesOf(role, asked.characterid())[static_cast<size_t>(asked.index() - 1)];
        if (site.seqid() != kLocked) return void(refusal = "This pet site is open already");
        // The site opens at the character level of its unlock rule, for the costs its unlock question names.
        const world::TableRow* rule = world::unlockRule(kUnlockSystem, asked.index());
        // The pointer can't be null here, because hasCharacter has already found this character.
        const int level = characterOf(role, asked.characterid())->level();
        // A site without an unlock rule is refused too; testing for null first keeps the rule from
        // being read in that case.
        if (!rule || level < rule->integer("unlockValue"))
            return void(refusal =
                            "This pet site opens at level " + std::to_string(rule ? rule->integer("unlockValue") : 0));
        // An empty string means the costs were paid, and only then does the site open.
        refusal = payUnlockCosts(role, kUnlockSystem, asked.index());
        if (refusal.empty()) site = emptySite();
        // Built inside the update, after the payment step, so the push shows the status as that
        // step left it.
        status = playerStatusPush(role.status);
    });
    if (!known) return noRole();
    if (!refusal.empty()) return Reply::refusal(kCodeBadRequest, refusal);
    pb::ObjData opened;
    opened.set_id(asked.id());
    opened.set_index(asked.index());
    opened.set_characterid(asked.characterid());
    Reply reply = Reply::success(opened);
    reply.pushes.push_back(status);
    return reply;
}

bool isPet(int monsterId) { return petMonsterOf(monsterId) != nullptr; }

std::vector<int> petMonsterIds() {
    std::vector<int> ids;
    for (const PetMonster& monster : kPetMonsters) ids.push_back(monster.monsterId);
    return ids;
}

// Makes a new level 1 card, with stars forced into 1 to 6: 0 becomes 1 and 9 becomes 6. False
// means the bag was full and nothing was added.
bool give(world::Role& role, int monsterId, int stars) {
    pb::PbPetCard card;
    card.set_monsterid(monsterId);
    card.set_star(std::clamp(stars, 1, kMaxStars));
    card.set_level(1);
    card.set_exp(0);
    giveStars(card);
    return keep(role, card) != nullptr;
}

// Adds a card under a fresh number, replacing any seqid it came with. It returns null when the bag
// already holds 80 cards. The pointer leads into the bag, so use it before the bag changes again.
// Star effects are stored as they come, which is why give fills them in first.
const pb::PbPetCard* keep(world::Role& role, pb::PbPetCard card) {
    world::PetRecord& pets = open(role);
    if (pets.bag.size() >= static_cast<std::size_t>(kBagSize)) return nullptr;
    card.set_seqid(pets.nextSeq++);
    return &pets.bag.emplace_back(std::move(card));
}

}  // namespace pets

// Binds the seven pet commands, each of which needs a session. Opening a site isn't among them:
// pets::unlockSite is left for other handlers to call.
void addPetHandlers(CommandRouter& router) {
    router.add(pb::CmdTypePetBag, CommandRouter::Access::NeedsSession, petBag);
    router.add(pb::CmdTypeEquipedPetCard, CommandRouter::Access::NeedsSession, equipedCards);
    router.add(pb::CmdTypeEquipPetCard, CommandRouter::Access::NeedsSession, putCard);
    router.add(pb::CmdTypeEquipedPetCardMove, CommandRouter::Access::NeedsSession, moveCard);
    router.add(pb::CmdTypePetProperty, CommandRouter::Access::NeedsSession, siteEffects);
    router.add(pb::CmdTypeMergePet, CommandRouter::Access::NeedsSession, merge);
    router.add(pb::CmdTypeSacrificePet, CommandRouter::Access::NeedsSession, sacrifice);
}

}  // namespace standin
