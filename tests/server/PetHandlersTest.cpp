#include <gtest/gtest.h>

#include <algorithm>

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

// A merge with a ruby adds a star and spends the ruby; without one the stars stay; cards of two monsters do not
// merge. A sacrifice raises the level by one a fed card and takes the fed cards away.
TEST(PetsServer, MergesAddAStarOnlyWithARubyAndSacrificesGainALevelAFedCard) {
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
    EXPECT_EQ(payloadOf<pb::PbPetCard>(fed).level(), main.level() + 3);
    EXPECT_EQ(bagOf(session).petcards_size(), bag.petcards_size() - 3);
}

}  // namespace
