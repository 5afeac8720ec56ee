#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "handlers/PetHandlers.h"
#include "protocol/BagProto.pb.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "server/ServerTestClient.h"
#include "standin/CommandRouter.h"

namespace {

using servertest::Session;

constexpr int kHero = 0;  // the role's own hero

template <class Message>
Message payloadOf(const pb::Result& reply) {
    Message message;
    EXPECT_TRUE(protocol::parsePartial(message, reply.obj()));
    return message;
}

std::string num(int value) {
    pb::NumCmdObj number;
    number.set_numvalue(value);
    return protocol::serializePartial(number);
}

std::string put(int site, int seq) {
    pb::PbPetCardPut message;
    message.set_characterid(kHero);
    message.set_site(site);
    message.set_seqid(seq);
    return protocol::serializePartial(message);
}

pb::PbPetBag bagOf(Session& session) {
    const pb::Result reply = session.call(pb::CmdTypePetBag);
    EXPECT_EQ(reply.code(), pb::CODE_SUCCESS);
    return payloadOf<pb::PbPetBag>(reply);
}

const pb::PbPetCard* cardOf(const pb::PbPetBag& bag, int monsterId, int skip = 0) {
    for (const pb::PbPetCard& card : bag.petcards())
        if (card.monsterid() == monsterId && skip-- == 0) return &card;
    return nullptr;
}

int heroValue(const std::vector<pb::Result>& pushes) {
    for (const pb::Result& push : pushes) {
        if (push.cmd() != pb::CmdTypePlayerCharacterStatus) continue;
        const pb::PlayerCharacterStatus status = payloadOf<pb::PlayerCharacterStatus>(push);
        for (const pb::PlayerCharacterInfo& c : status.infos())
            if (c.characherid() == kHero) return c.charactervalue();
    }
    return -1;
}

// Worn, moved and taken off: each change pushes the hero's new value and the leader's followers before its reply,
// and a card taken off comes back to the bag.
TEST(PetsServer, ACardIsWornMovedAndTakenOffWithTheHeroesValueAndFollowersPushedFirst) {
    Session session;
    const pb::PbPetBag bag = bagOf(session);
    ASSERT_EQ(bag.petcards_size(), 8);
    ASSERT_EQ(bag.rubyid_size(), bag.rubynum_size());
    const pb::PbPetCardArray sites = payloadOf<pb::PbPetCardArray>(session.call(pb::CmdTypeEquipedPetCard, num(kHero)));
    ASSERT_EQ(sites.petcardarray_size(), 8);
    EXPECT_EQ(sites.petcardarray(0).seqid(), -1);
    EXPECT_EQ(sites.petcardarray(2).seqid(), -2);

    const pb::PbPetCard* wolf = cardOf(bag, 1004);
    ASSERT_NE(wolf, nullptr);
    const pb::Result worn = session.call(pb::CmdTypeEquipPetCard, put(0, wolf->seqid()));
    ASSERT_EQ(worn.code(), pb::CODE_SUCCESS) << worn.msg();
    const int before = heroValue(session.pushes);
    EXPECT_GT(before, 0);
    const pb::PbPetPutCardResult result = payloadOf<pb::PbPetPutCardResult>(worn);
    EXPECT_FALSE(result.has_retcard());
    ASSERT_EQ(result.petcharactereff().efftype_size(), 1);
    EXPECT_EQ(result.petcharactereff().effvalue(0), wolf->level());
    EXPECT_EQ(bagOf(session).petcards_size(), 7);

    pb::PbPetMove move;
    move.set_characterid(kHero);
    move.set_srcsite(0);
    move.set_distsite(1);
    EXPECT_EQ(session.call(pb::CmdTypeEquipedPetCardMove, protocol::serializePartial(move)).code(), pb::CODE_SUCCESS);
    move.set_distsite(2);
    EXPECT_EQ(session.call(pb::CmdTypeEquipedPetCardMove, protocol::serializePartial(move)).msg(), "Nothing to move")
        << "site 0 is empty now";

    const pb::Result off = session.call(pb::CmdTypeEquipPetCard, put(1, -1));
    ASSERT_EQ(off.code(), pb::CODE_SUCCESS) << off.msg();
    EXPECT_EQ(heroValue(session.pushes), before - wolf->level() * 10);
    EXPECT_EQ(payloadOf<pb::PbPetPutCardResult>(off).retcard().seqid(), wolf->seqid());
    EXPECT_EQ(bagOf(session).petcards_size(), 8);
    EXPECT_EQ(session.call(pb::CmdTypeEquipPetCard, put(2, wolf->seqid())).msg(), "This pet site is still locked");

    pb::ObjData unlock;
    unlock.set_id(standin::pets::kUnlockSystem);
    unlock.set_index(3);
    unlock.set_characterid(kHero);
    EXPECT_EQ(session.call(pb::CmdTypeUnlockRes, protocol::serializePartial(unlock)).code(), pb::CODE_SUCCESS);
    EXPECT_EQ(session.call(pb::CmdTypeEquipPetCard, put(2, wolf->seqid())).code(), pb::CODE_SUCCESS);
}

// A locked site opens at its unlock rule's character level for the gems its unlock question names (the sample's
// 20): a hero below the level, or a purse short of the gems, is refused and nothing is taken.
TEST(PetsServer, ASiteOpensAtItsRulesLevelForItsGems) {
    constexpr int kFourthSite = 4, kThirdSite = 3;  // open from hero levels 5 and 1
    Session session("mac-pet-sites");
    const auto gemsHeld = [&] {
        return session.running.server.state().role("device/mac-pet-sites")->status.chargegem();
    };
    const auto unlock = [&](int site) {
        pb::ObjData asked;
        asked.set_id(standin::pets::kUnlockSystem);
        asked.set_index(site);
        asked.set_characterid(kHero);
        return session.call(pb::CmdTypeUnlockRes, protocol::serializePartial(asked));
    };
    session.running.server.state().updateRole("device/mac-pet-sites", [](standin::world::Role& role) {
        role.characters.front().set_level(4);
        role.status.set_chargegem(25);
    });
    EXPECT_EQ(unlock(kFourthSite).msg(), "This pet site opens at level 5");
    EXPECT_EQ(gemsHeld(), 25);
    ASSERT_EQ(unlock(kThirdSite).code(), pb::CODE_SUCCESS);
    EXPECT_EQ(gemsHeld(), 5);
    session.running.server.state().updateRole("device/mac-pet-sites",
                                              [](standin::world::Role& role) { role.characters.front().set_level(5); });
    EXPECT_EQ(unlock(kFourthSite).msg(), "Not enough gems");
    EXPECT_EQ(gemsHeld(), 5);
    const pb::PbPetCardArray sites = payloadOf<pb::PbPetCardArray>(session.call(pb::CmdTypeEquipedPetCard, num(kHero)));
    EXPECT_EQ(sites.petcardarray(kFourthSite - 1).seqid(), -2) << "the refused site stays locked";
}

// A merge with a ruby adds a star and spends the ruby; without one the stars stay; cards of two monsters do not
// merge. A sacrifice takes the fed cards away.
TEST(PetsServer, MergesAddAStarOnlyWithARubyAndSacrificesTakeTheFedCards) {
    Session session;
    pb::PbPetBag bag = bagOf(session);
    const int rubies = bag.rubynum(0);
    ASSERT_GT(rubies, 0);
    auto merge = [&](const pb::PbPetCard& a, const pb::PbPetCard& b, bool ruby) {
        pb::PbPetCardUse use;
        use.set_maincard(a.seqid());
        use.add_damagecard(b.seqid());
        if (ruby) use.set_rubyid(7101);
        return session.call(pb::CmdTypeMergePet, protocol::serializePartial(use));
    };
    EXPECT_EQ(merge(*cardOf(bag, 1001), *cardOf(bag, 1002), false).msg(), "Only cards of one monster merge");
    const pb::PbPetCard first = *cardOf(bag, 1001), second = *cardOf(bag, 1001, 1);
    const pb::Result withRuby = merge(first, second, true);
    ASSERT_EQ(withRuby.code(), pb::CODE_SUCCESS) << withRuby.msg();
    const pb::PbPetCard made = payloadOf<pb::PbPetCard>(withRuby);
    EXPECT_EQ(made.star(), first.star() + 1);
    EXPECT_EQ(made.petstareffect_size(), made.star());
    bag = bagOf(session);
    EXPECT_EQ(bag.petcards_size(), 7);
    EXPECT_EQ(bag.rubynum(0), rubies - 1);
    const pb::Result plain = merge(made, *cardOf(bag, 1001), false);
    ASSERT_EQ(plain.code(), pb::CODE_SUCCESS) << plain.msg();
    EXPECT_EQ(payloadOf<pb::PbPetCard>(plain).star(), made.star());

    bag = bagOf(session);
    const pb::PbPetCard main = *cardOf(bag, 1004);
    pb::PbPetCardUse use;
    use.set_maincard(main.seqid());
    use.add_damagecard(cardOf(bag, 1004, 1)->seqid());
    use.add_damagecard(cardOf(bag, 1004, 2)->seqid());
    use.add_damagecard(cardOf(bag, 1003)->seqid());
    const pb::Result fed = session.call(pb::CmdTypeSacrificePet, protocol::serializePartial(use));
    ASSERT_EQ(fed.code(), pb::CODE_SUCCESS) << fed.msg();
    EXPECT_EQ(payloadOf<pb::PbPetCard>(fed).level(), 4) << "the wolf's level 1 to 3 need 16, 32 and 48 of 1190";
    EXPECT_EQ(bagOf(session).petcards_size(), bag.petcards_size() - 3);
}

// A sacrifice gives the card what its preview counts: each fed card yields its monster's feeding value times the
// star value of its rarity and ten a level (a wolf of level 1 yields 10 x 40 + 10); the card rises a level each time
// it holds what the pet level table asks at its level, keeps the rest, and stops past the table's rows. Twenty cards
// are fed at most, each once.
TEST(PetsServer, ASacrificeGivesTheLevelsAndExperienceThePreviewCounts) {
    struct Card {
        int monsterId, star, level, exp;
    };
    struct Case {
        Card main;
        std::vector<Card> fed;
        int level, exp;
    };
    const Case cases[] = {
        // wolves of levels 1 and 2 yield 410 + 420; a one-star wolf needs 16, 32 and 48 at levels 1 to 3
        {{1004, 1, 1, 0}, {{1004, 1, 1, 0}, {1004, 1, 2, 0}}, 4, 830 - 16 - 32 - 48},
        // a slime of level 2 yields 70; a one-star slime needs 30 at level 3
        {{1001, 1, 3, 5}, {{1001, 1, 2, 0}}, 4, 5 + 70 - 30},
        // a two-star wolf of level 3 needs 96, more than a slime of level 1 brings
        {{1004, 2, 3, 0}, {{1001, 1, 1, 0}}, 3, 60},
        // the table has no row for level 4: the goblin's 360 stay with the card
        {{1001, 2, 4, 0}, {{1003, 1, 6, 0}}, 4, 360},
    };
    for (const Case& c : cases) {
        Session session;
        const std::optional<std::string> account = session.running.server.state().accountOfSession(session.sid);
        ASSERT_TRUE(account.has_value());
        session.running.server.state().updateRole(*account, [&](standin::world::Role& role) {
            role.pets.started = true;
            role.pets.bag.clear();
            std::vector<Card> cards{c.main};
            cards.insert(cards.end(), c.fed.begin(), c.fed.end());
            for (const Card& card : cards) {
                pb::PbPetCard& added = role.pets.bag.emplace_back();
                added.set_monsterid(card.monsterId);
                added.set_star(card.star);
                added.set_level(card.level);
                added.set_exp(card.exp);
                added.set_seqid(role.pets.nextSeq++);
            }
        });
        const pb::PbPetBag bag = bagOf(session);
        pb::PbPetCardUse use;
        use.set_maincard(bag.petcards(0).seqid());
        for (int i = 1; i < bag.petcards_size(); ++i) use.add_damagecard(bag.petcards(i).seqid());
        const pb::Result reply = session.call(pb::CmdTypeSacrificePet, protocol::serializePartial(use));
        ASSERT_EQ(reply.code(), pb::CODE_SUCCESS) << reply.msg();
        const pb::PbPetCard fed = payloadOf<pb::PbPetCard>(reply);
        EXPECT_EQ(fed.level(), c.level) << c.main.monsterId << " " << c.main.level;
        EXPECT_EQ(fed.exp(), c.exp) << c.main.monsterId << " " << c.main.level;
        EXPECT_EQ(bagOf(session).petcards_size(), 1);
    }

    Session session;
    const pb::PbPetBag bag = bagOf(session);
    pb::PbPetCardUse twice;
    twice.set_maincard(bag.petcards(0).seqid());
    twice.add_damagecard(bag.petcards(1).seqid());
    twice.add_damagecard(bag.petcards(1).seqid());
    EXPECT_EQ(session.call(pb::CmdTypeSacrificePet, protocol::serializePartial(twice)).msg(), "No such pet card");
    pb::PbPetCardUse many;
    many.set_maincard(bag.petcards(0).seqid());
    for (int i = 0; i < 21; ++i) many.add_damagecard(1000 + i);
    EXPECT_EQ(session.call(pb::CmdTypeSacrificePet, protocol::serializePartial(many)).msg(),
              "At most 20 cards are fed at once");
    EXPECT_EQ(bagOf(session).petcards_size(), bag.petcards_size()) << "a refusal takes nothing";
}

// The egg's three pets, as its reveal deals them, join the pet bag under seq ids of their own, and the egg leaves the
// bag; an egg whose pets find no room in a full pet bag is refused and stays.
TEST(PetsServer, AnEggsPetsJoinThePetBag) {
    constexpr int kEgg = 180070, kEggSlot = 5;
    pb::UseItemOp op;
    op.set_idx(kEggSlot);
    op.set_itemid(kEgg);
    const auto eggsInBag = [](Session& session) {
        pb::BagResult bag = payloadOf<pb::BagResult>(session.call(pb::CmdTypePlayerBagShow));
        return std::count_if(bag.datas().begin(), bag.datas().end(),
                             [](const pb::ObjData& item) { return item.id() == kEgg; });
    };

    Session session;
    const int before = bagOf(session).petcards_size();
    const pb::Result used = session.call(pb::CmdTypeOpenItem, protocol::serializePartial(op));
    ASSERT_EQ(used.code(), pb::CODE_SUCCESS) << used.msg();
    const auto hatched = payloadOf<pb::MoveBagItem>(used).petcardarray();
    ASSERT_EQ(hatched.petcardarray_size(), 3);
    const pb::PbPetBag bag = bagOf(session);
    EXPECT_EQ(bag.petcards_size(), before + 3);
    for (const pb::PbPetCard& card : hatched.petcardarray()) {
        const auto kept = std::find_if(bag.petcards().begin(), bag.petcards().end(),
                                       [&](const pb::PbPetCard& c) { return c.seqid() == card.seqid(); });
        ASSERT_NE(kept, bag.petcards().end()) << card.monsterid();
        EXPECT_EQ(kept->monsterid(), card.monsterid());
        EXPECT_EQ(kept->level(), card.level());
    }
    EXPECT_EQ(eggsInBag(session), 0);

    Session full;
    bagOf(full);
    const std::optional<std::string> account = full.running.server.state().accountOfSession(full.sid);
    ASSERT_TRUE(account.has_value());
    full.running.server.state().updateRole(*account, [](standin::world::Role& role) {
        while (role.pets.bag.size() < 79) role.pets.bag.push_back(role.pets.bag.front());
    });
    EXPECT_EQ(full.call(pb::CmdTypeOpenItem, protocol::serializePartial(op)).msg(), "The pet bag is full");
    EXPECT_EQ(bagOf(full).petcards_size(), 79) << "no pet of the egg stays";
    EXPECT_EQ(eggsInBag(full), 1);
}

}  // namespace
