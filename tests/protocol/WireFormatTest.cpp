/*
 * Pins the bytes that messages produce and the way bytes are read back, with literal wire data
 * written out by hand. Writing tests fill a message and compare its serialized form through
 * expectWire; reading tests hand bytes to the partial parse, which accepts missing required
 * fields, or to the checked parse, which reports them as a status. Two constants, a chapter and a
 * server entry, are shared as complete samples, and the server entry is also cut short to make an
 * incomplete one. A changed field number, type or required mark in the schema shows up here as a
 * different byte or status.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "protocol/BagProto.pb.h"
#include "protocol/BossProto.pb.h"
#include "protocol/ChapterProto.pb.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/DebugProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/ProtocolData.pb.h"
#include "protocol/ServerProto.pb.h"
#include "protocol/ThirdpartyAccProto.pb.h"
#include "protocol/UnionProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "protocol/WireText.h"

namespace {

using wiretext::bytes;
using wiretext::hex;

// Compares the hex forms so that a mismatch prints readable bytes instead of raw control
// characters. Serializing partially lets a test set just the fields it cares about.
void expectWire(const google::protobuf::MessageLite& message, const std::string& expected) {
    EXPECT_EQ(hex(protocol::serializePartial(message)), hex(expected)) << message.GetTypeName();
}

TEST(ProtoWire, OneValuePayloadsAndGeneralRecord) {
    pb::NumCmdObj negative;
    negative.set_numvalue(-1);
    // A negative number is extended to 64 bits before it is written, so -1 takes ten bytes: nine
    // groups of seven set bits cover 63 bits, and the last byte, 0x01, carries the remaining one.
    expectWire(negative, bytes({0x08, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}));

    pb::StringCmdObj text;
    text.set_strvalue("k1");
    expectWire(text, bytes({0x0A, 0x02, 'k', '1'}));

    pb::LongCmdObj wide;
    wide.set_numvalue(4294967296LL);  // 2^32: four empty groups of seven bits, then bit 4 of the fifth
    expectWire(wide, bytes({0x08, 0x80, 0x80, 0x80, 0x80, 0x10}));

    pb::PbBooleanArg flag;
    flag.set_flag(false);
    expectWire(flag, bytes({0x08, 0x00}));

    pb::ObjData record;
    record.set_level(2);
    record.set_characterid(1001);
    record.set_textvalue("ok");
    record.set_flag(true);
    record.set_index(3);
    record.set_id(7);
    // The setters ran in another order, but the fields go out by number: 1, 2, 5, 6, 8 and 11. A
    // tag is the number times eight plus the wire type, so 0x58 is field 11 as a varint. The bytes
    // 0xE9 0x07 are 105 + 7 * 128 = 1001.
    expectWire(record, bytes({0x08, 0x07, 0x10, 0x03, 0x28, 0x01, 0x32, 0x02, 'o', 'k', 0x40, 0xE9, 0x07, 0x58, 0x02}));
}

// A field set to its zero value is present and written; the cheat command always sends all four.
TEST(ProtoWire, DebugCommandWritesZeroNumbersAndEmptyText) {
    pb::DebugOp op;
    op.set_debugcode("addGemNum");
    op.set_debugnum(0);
    op.set_debugnum2(0);
    op.set_text("");
    expectWire(op,
               bytes({0x0A, 0x09, 'a', 'd', 'd', 'G', 'e', 'm', 'N', 'u', 'm', 0x10, 0x00, 0x18, 0x00, 0x22, 0x00}));
}

TEST(ProtoWire, CommandCarriesItsPayloadAsBytes) {
    pb::NumCmdObj section;
    section.set_numvalue(101);
    pb::Command command;
    command.set_cmd(pb::CmdTypeStartBattle);
    // The payload is serialized first and stored as opaque bytes, so the command does not know its
    // type and the receiver has to derive it from elsewhere.
    command.set_obj(protocol::serializePartial(section));
    command.set_seqid(2);
    command.set_playerid(5);
    // 0xF0 0x07 is 112 + 7 * 128 = 1008, the command number. The payload follows as field 2 with
    // length 2, and 0x08 0x65 inside it is the 101 set above.
    expectWire(command, bytes({0x08, 0xF0, 0x07, 0x12, 0x02, 0x08, 0x65, 0x20, 0x02, 0x28, 0x05}));
}

TEST(ProtoWire, RepeatedNumbersGoOutUnpackedAndAreReadInBothForms) {
    pb::PbNumArray list;
    list.add_num(1);
    list.add_num(300);
    list.add_num(-2);
    // Unpacked means that the tag 0x08 is repeated before each number. 300 is split into 44 + 2 *
    // 128, hence 0xAC 0x02.
    expectWire(list,
               bytes({0x08, 0x01, 0x08, 0xAC, 0x02, 0x08, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}));

    // The tag tells the two forms apart: 0x0A is field 1 with a length, here three bytes of packed
    // numbers, while 0x08 is field 1 with a single varint.
    pb::PbNumArray read;
    // packed 1 and 300, then an unpacked 4: appended in arrival order
    ASSERT_TRUE(protocol::parsePartial(read, bytes({0x0A, 0x03, 0x01, 0xAC, 0x02, 0x08, 0x04})));
    ASSERT_EQ(read.num_size(), 3);
    EXPECT_EQ(read.num(0), 1);
    EXPECT_EQ(read.num(1), 300);
    EXPECT_EQ(read.num(2), 4);
}

TEST(ProtoWire, ZigZagBossBirthTimeAndLittleEndianFloat) {
    pb::PbBossCity city;
    city.set_bossborntime(-1);
    // ZigZag maps numbers of small magnitude to small codes: -1 becomes 1 and -2 becomes 3, so one
    // byte is enough where a plain varint would take ten.
    expectWire(city, bytes({0x08, 0x01}));
    ASSERT_TRUE(protocol::parsePartial(city, bytes({0x08, 0x03})));
    EXPECT_EQ(city.bossborntime(), -2);

    pb::PbBossMonsterValue value;
    value.set_cscoefficient(1.5f);  // 0x3FC00000, field 20 as fixed32: tag (20 << 3) | 5 = 165
    expectWire(value, bytes({0xA5, 0x01, 0x00, 0x00, 0xC0, 0x3F}));
}

// ChapterInfo{chapterId 1, name "c", one section {2, "s", grade 3, battleStatus 0}, instance 0, no box, city 4,
// fastBattleSecond 0}.
const std::string kChapter = bytes({0x08, 0x01, 0x12, 0x01, 'c',  0x1A, 0x09, 0x08, 0x02, 0x12, 0x01, 's',
                                    0x18, 0x03, 0x20, 0x00, 0x20, 0x00, 0x28, 0x00, 0x30, 0x04, 0x38, 0x00});

TEST(ProtoWire, NestedListIsReadAndAbsentSubMessageReadsItsDefaultInstance) {
    pb::ChapterInfo chapter;
    ASSERT_EQ(protocol::parseChecked(chapter, kChapter), protocol::ParseStatus::Ok);
    ASSERT_EQ(chapter.section_size(), 1);
    EXPECT_EQ(chapter.section(0).sectionid(), 2);
    EXPECT_EQ(chapter.section(0).name(), "s");
    EXPECT_EQ(chapter.section(0).grade(), 3);
    EXPECT_EQ(chapter.cityid(), 4);
    EXPECT_FALSE(chapter.has_tipsstatus());
    // Comparing addresses proves that reading an absent sub-message returns the shared default
    // object and creates nothing, which the second has_tipsstatus check confirms.
    EXPECT_EQ(&chapter.tipsstatus(), &pb::PbPlayerTipsStatus::default_instance());
    EXPECT_EQ(chapter.tipsstatus().tips_size(), 0);
    EXPECT_FALSE(chapter.has_tipsstatus());
    EXPECT_EQ(hex(protocol::serializePartial(chapter)), hex(kChapter));
}

TEST(ProtoWire, IncompleteElementFailsTheCheckedParseOfTheWholeMessage) {
    // the section lacks its required grade (field 3)
    const std::string wire = bytes({0x08, 0x01, 0x12, 0x01, 'c',  0x1A, 0x07, 0x08, 0x02, 0x12, 0x01,
                                    's',  0x20, 0x00, 0x20, 0x00, 0x28, 0x00, 0x30, 0x04, 0x38, 0x00});
    pb::ChapterInfo chapter;
    // The bytes are well-formed, so the fields are filled in although the status is not Ok. A
    // caller has to look at the status and not at the contents.
    EXPECT_EQ(protocol::parseChecked(chapter, wire), protocol::ParseStatus::MissingRequired);
    ASSERT_EQ(chapter.section_size(), 1);
    EXPECT_EQ(chapter.section(0).sectionid(), 2);
    EXPECT_FALSE(chapter.section(0).has_grade());
    EXPECT_EQ(chapter.cityid(), 4);

    pb::PbPetPutCardResult put;  // no required field of its own, but a present card must be complete
    EXPECT_EQ(protocol::parseChecked(put, bytes({0x0A, 0x02, 0x08, 0x05})), protocol::ParseStatus::MissingRequired);
    EXPECT_EQ(put.retcard().star(), 5);
}

TEST(ProtoWire, EnumFieldsDefaultToTheirFirstValueAndDropUnknownNumbers) {
    pb::ChatObj chat;
    EXPECT_EQ(chat.type(), pb::CHAT_TYPE_1);
    EXPECT_EQ(pb::User().clienttype(), pb::CLIENT_TYPE_OTHER);

    ASSERT_EQ(protocol::parseChecked(chat, bytes({0x08, 0x03, 0x12, 0x01, 'x'})), protocol::ParseStatus::Ok);
    EXPECT_EQ(chat.type(), pb::CHAT_TYPE_3);

    // 9 is outside ChatType: the field stays absent, so the required type is missing
    EXPECT_EQ(protocol::parseChecked(chat, bytes({0x08, 0x09, 0x12, 0x01, 'x'})),
              protocol::ParseStatus::MissingRequired);
    // The same object held type 3 from the parse before. That it is absent now shows that a parse
    // replaces the old contents and does not merge into them.
    EXPECT_FALSE(chat.has_type());
    EXPECT_EQ(chat.message(), "x");

    pb::User user;
    user.set_clienttype(pb::CLIENT_TYPE_ANDROID);
    user.set_sid("s");
    expectWire(user, bytes({0x1A, 0x01, 's', 0x60, 0x02}));  // numbering starts at 3; 12 << 3 = 0x60
}

// Merging appends repeated values, overwrites single values that the source has set and leaves the
// others alone, which is why num keeps its 9. The copy is independent, so clearing the original
// does not touch it.
TEST(ProtoWire, CopyMergeAndClearFollowPresence) {
    pb::PbNumArray a, b;
    a.add_num(1);
    b.add_num(2);
    a.MergeFrom(b);
    ASSERT_EQ(a.num_size(), 2);
    EXPECT_EQ(a.num(1), 2);

    pb::ObjData first, second;
    first.set_id(1);
    first.set_num(9);
    second.set_id(4);
    first.MergeFrom(second);
    EXPECT_EQ(first.id(), 4);
    EXPECT_EQ(first.num(), 9);
    pb::ObjData copy(first);
    first.Clear();
    EXPECT_FALSE(first.has_id());
    EXPECT_EQ(copy.num(), 9);
}

// A server entry with fields 1 to 11 (status 7, outside the status names) and without the optional 12 and 13.
const std::string kServer = bytes({0x08, 0x01, 0x12, 0x01, 'h',  0x18, 0x50, 0x22, 0x01, 'n',  0x28, 0x07,
                                   0x32, 0x00, 0x3A, 0x00, 0x42, 0x00, 0x48, 0x00, 0x52, 0x00, 0x5A, 0x00});

// Each instantiation is an ordinary function, so the table below can store its address and pick
// the message type per row.
template <typename T>
std::unique_ptr<google::protobuf::MessageLite> make() {
    return std::make_unique<T>();
}

struct CompletenessCase {
    const char* what;
    std::unique_ptr<google::protobuf::MessageLite> (*make)();
    std::string wire;
    protocol::ParseStatus expected;
};

TEST(ProtoWire, RequiredFieldsDecideWhetherAReplyIsComplete) {
    using protocol::ParseStatus;
    // The cut server entry loses exactly its last two bytes, the tag 0x5A and a zero length, which
    // together are field 11. The cut falls between two fields, so the rest is still well-formed
    // and the status names a missing field.
    const std::vector<CompletenessCase> cases = {
        {"server with fields 1 to 11", make<pb::PbServerInfo>, kServer, ParseStatus::Ok},
        {"server without field 11", make<pb::PbServerInfo>, kServer.substr(0, kServer.size() - 2),
         ParseStatus::MissingRequired},
        {"server list without field 6", make<pb::PbServerList>, bytes({0x10, 0x01}), ParseStatus::MissingRequired},
        {"server list with fields 2 and 6", make<pb::PbServerList>, bytes({0x10, 0x01, 0x30, 0x00}), ParseStatus::Ok},
        {"server list with an incomplete server", make<pb::PbServerList>,
         bytes({0x0A, 0x02, 0x08, 0x01, 0x10, 0x01, 0x30, 0x00}), ParseStatus::MissingRequired},
        {"history with no server and the debug flag", make<pb::PbHistoryServer>, bytes({0x10, 0x01}), ParseStatus::Ok},
        {"account reply with only its code", make<pb::PbThirdPartyData>, bytes({0x08, 0xE8, 0x07}), ParseStatus::Ok},
        {"account reply without code", make<pb::PbThirdPartyData>, bytes({0x1A, 0x01, 'm'}),
         ParseStatus::MissingRequired},
        {"art versions without the default size", make<pb::PbArtVer>, bytes({0x28, 0x00}),
         ParseStatus::MissingRequired},
        {"art versions with both last sizes", make<pb::PbArtVer>, bytes({0x28, 0x00, 0x30, 0x00}), ParseStatus::Ok},
        {"bag move without its target slot", make<pb::MoveOp>, bytes({0x08, 0x00}), ParseStatus::MissingRequired},
        {"refresh reply without its kind", make<pb::PbRefreshRet>, bytes({0x10, 0x01}), ParseStatus::MissingRequired},
        {"cheat without its code", make<pb::DebugOp>, bytes({0x10, 0x01}), ParseStatus::MissingRequired},
        {"union hand-out without a player", make<pb::PbUseUnionItem>, bytes({0x10, 0x02}), ParseStatus::Ok},
    };
    for (const CompletenessCase& c : cases) {
        auto message = c.make();
        EXPECT_EQ(protocol::parseChecked(*message, c.wire), c.expected) << c.what;
    }
}

TEST(ProtoWire, PlainIntegerStatusAndBinaryTokenReadBackUnchanged) {
    pb::PbServerInfo server;
    ASSERT_EQ(protocol::parseChecked(server, kServer), protocol::ParseStatus::Ok);
    // The status is a plain integer, so a 7 without a name survives; an enum field would have
    // dropped it, as the chat type does.
    EXPECT_EQ(server.status(), 7);
    EXPECT_EQ(server.port(), 80);
    EXPECT_FALSE(server.has_message());

    pb::PbThirdPartyData reply;
    ASSERT_EQ(protocol::parseChecked(reply, bytes({0x08, 0xD2, 0x09, 0x12, 0x02, 0xFF, 0xFE})),
              protocol::ParseStatus::Ok);
    EXPECT_EQ(reply.code(), 1234);
    // 0xFF 0xFE is not valid UTF-8, so the token has to be handled as raw bytes.
    EXPECT_EQ(reply.token(), bytes({0xFF, 0xFE}));
}

}  // namespace
