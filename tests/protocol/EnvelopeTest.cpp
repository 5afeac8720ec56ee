/*
 * Pins down the byte format of the Command and Result envelopes and how the codec reports
 * incomplete or broken input. The Command tests compare serialized bytes with hand-written ones;
 * the Result tests go the other way and parse such bytes. Parsing has three outcomes: ok, required
 * fields missing with the read values kept, and malformed. A final test fixes the numbers and the
 * number of values of the command and result enums, because both ends of the connection must agree
 * on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/WireText.h"

namespace {

using wiretext::bytes;
using wiretext::hex;

// 1001 = 0b111_1101001: low seven bits 0x69 with the continuation bit, then 0x07.
TEST(ProtoCommand, HeartbeatWithoutPayloadOrSessionWritesOnlyIdSerialAndPlayer) {
    pb::Command command;
    command.set_cmd(pb::CmdTypeHeartbeat);
    command.set_seqid(99);
    command.set_playerid(0);
    // A tag byte is the field number times 8 plus the wire type, so 0x20 is field 4 and 0x28 is
    // field 5, both varints. 1005 becomes 0xED 0x07 and 99 becomes 0x63. The player id 0 is
    // written because it was set explicitly, while obj and sid are missing.
    EXPECT_EQ(hex(protocol::serializePartial(command)), hex(bytes({0x08, 0xED, 0x07, 0x20, 0x63, 0x28, 0x00})));
}

TEST(ProtoCommand, EmptyPayloadSessionAndNegativePlayerIdAreWrittenInFieldOrder) {
    pb::Command command;
    // The fields are set in reverse order to show that the output follows the field numbers and
    // not the order of the calls.
    command.set_playerid(-1);
    command.set_seqid(1);
    command.set_sid("ab");
    // An empty payload that was set still takes two bytes, the tag and a length of 0, unlike one
    // that was not set.
    command.set_obj("");
    command.set_cmd(pb::CmdTypeLogin);
    const std::string expected = bytes({0x08, 0xE9, 0x07,                    // cmd 1001
                                        0x12, 0x00,                          // obj, zero length
                                        0x1A, 0x02, 'a',  'b',               // sid
                                        0x20, 0x01,                          // seqId 1
                                        0x28, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // playerId -1: ten bytes
                                        0xFF, 0xFF, 0xFF, 0xFF, 0x01});
    std::string out;
    ASSERT_TRUE(command.SerializeToString(&out));
    EXPECT_EQ(hex(out), hex(expected));
    EXPECT_EQ(command.GetTypeName(), "com.zelno.veltrane.kr5.protocol.Command");
}

TEST(ProtoCommand, MissingRequiredIdStillGoesOutButFailsTheCheckedParse) {
    pb::Command command;
    command.set_seqid(3);
    command.set_obj(bytes({0x08, 0x05}));
    // The partial serializer skips the check for required fields, so the message goes out without
    // its command id.
    const std::string wire = protocol::serializePartial(command);
    EXPECT_EQ(hex(wire), hex(bytes({0x12, 0x02, 0x08, 0x05, 0x20, 0x03})));

    pb::Command back;
    EXPECT_EQ(protocol::parseChecked(back, wire), protocol::ParseStatus::MissingRequired);
    // MissingRequired does not discard the message: serial and payload can still be read.
    // ParseFromString rejects the same bytes, while parsePartial accepts them.
    EXPECT_EQ(back.seqid(), 3);
    EXPECT_EQ(back.obj(), bytes({0x08, 0x05}));
    EXPECT_FALSE(back.has_cmd());
    EXPECT_FALSE(back.ParseFromString(wire));
    EXPECT_TRUE(protocol::parsePartial(back, wire));
}

TEST(ProtoResult, FullReplyParsesEveryField) {
    // Result numbers its fields differently from Command: obj is field 4 here and 2 there, and the
    // serial is 5 here and 4 there. Bytes of one envelope therefore cannot be read as the other.
    // The code 1000 is 7 * 128 + 104, which gives 0xE8 0x07.
    const std::string wire = bytes({0x08, 0xE9, 0x07,        // cmd 1001
                                    0x10, 0xE8, 0x07,        // code 1000
                                    0x1A, 0x02, 'o', 'k',    // msg
                                    0x22, 0x02, 0x08, 0x05,  // obj
                                    0x28, 0x07});            // seqId 7
    pb::Result result;
    ASSERT_EQ(protocol::parseChecked(result, wire), protocol::ParseStatus::Ok);
    EXPECT_EQ(result.cmd(), pb::CmdTypeLogin);
    EXPECT_EQ(result.code(), pb::CODE_SUCCESS);
    EXPECT_EQ(result.msg(), "ok");
    EXPECT_EQ(result.obj(), bytes({0x08, 0x05}));
    EXPECT_EQ(result.seqid(), 7);
}

TEST(ProtoResult, ReplyWithoutCodeOrSerialKeepsWhatWasRead) {
    const std::string wire = bytes({0x08, 0xF2, 0x07, 0x1A, 0x01, 'x'});  // cmd 1010, msg "x"
    pb::Result result;
    EXPECT_EQ(protocol::parseChecked(result, wire), protocol::ParseStatus::MissingRequired);
    EXPECT_EQ(result.cmd(), pb::CmdTypePlayerStatusUpdate);
    // An unset code reads 0, so only has_code tells a missing code from one that was sent as 0.
    EXPECT_EQ(result.code(), 0);
    EXPECT_FALSE(result.has_code());
    EXPECT_FALSE(result.has_seqid());
    EXPECT_EQ(result.msg(), "x");
}

TEST(ProtoResult, InvalidEncodingsAreReportedAsMalformed) {
    const std::vector<std::string> cases = {
        bytes({0x08}),                    // varint cut off
        bytes({0x22, 0x05, 0x01}),        // bytes field longer than the input
        bytes({0x08, 0xE9, 0x07, 0x07}),  // wire type 7 does not exist
        bytes({0x00, 0x01}),              // field number 0
    };
    for (const std::string& wire : cases) {
        pb::Result result;
        // These inputs also lack the required code, yet the answer is Malformed and not
        // MissingRequired. The partial parse, which forgives missing fields, refuses them as well.
        EXPECT_EQ(protocol::parseChecked(result, wire), protocol::ParseStatus::Malformed) << hex(wire);
        EXPECT_FALSE(protocol::parsePartial(result, wire)) << hex(wire);
    }
}

TEST(ProtoResult, ParsingClearsWhatAnEarlierParseLeft) {
    pb::Result result;
    // The first input sets msg and the serial, the second only the command. Had the second parse
    // merged into the object, the old msg and serial would still be there.
    ASSERT_TRUE(protocol::parsePartial(result, bytes({0x1A, 0x01, 'x', 0x28, 0x04})));
    ASSERT_TRUE(protocol::parsePartial(result, bytes({0x08, 0x01})));
    EXPECT_FALSE(result.has_msg());
    EXPECT_FALSE(result.has_seqid());
    EXPECT_EQ(result.cmd(), 1);
}

TEST(ProtoEnums, CommandIdsAndResultCodesHaveTheirNumbersAndCounts) {
    int commands = 0;
    // Every number from 0 to 10000 is tried, so adding or removing an id in that range changes the
    // count, and the expected total has to change with it.
    for (int id = 0; id <= 10000; ++id) commands += pb::CmdType_IsValid(id) ? 1 : 0;
    EXPECT_EQ(commands, 263);
    int codes = 0;
    for (int code = 0; code <= 10000; ++code) codes += pb::CodeNum_IsValid(code) ? 1 : 0;
    EXPECT_EQ(codes, 339);

    const std::vector<std::pair<int, int>> named = {
        {pb::CmdTypeDebug, 999},
        {pb::CmdTypeHeartbeat, 1005},
        {pb::CmdTypeBattleClassicCheck, 1131},
        {pb::CmdTypeClassicMultiQuitRoom, 1178},
        {pb::CmdTypePromotionDo, 1581},
        {pb::CmdTypeSingleBossData, 1986},
        {pb::CODE_SUCCESS, 1000},
        {pb::CODE_UNION_INFO_79, 6057},
        {pb::CODE_ROLE_NOT_CREATED, 9994},
        {pb::CODE_AUTH_FAILED, 9998},
    };
    for (auto [value, number] : named) EXPECT_EQ(value, number);
    // These ids are valid members of the enum and have to stay valid, so that they are not taken
    // for gaps like the ones below.
    for (int unnamed : {997, 1013, 1025, 1034, 1164, 1519, 1547}) EXPECT_TRUE(pb::CmdType_IsValid(unnamed)) << unnamed;
    for (int gap : {996, 1000, 1003, 1039, 1088, 1091, 1186, 1500, 1512, 1537, 1582, 1981, 1987}) {
        EXPECT_FALSE(pb::CmdType_IsValid(gap)) << gap;
    }
    // These codes lie at the ends of number blocks, and the gaps below are mostly their direct
    // neighbours, such as 1571 and 1572. A block that grows or shrinks by one is noticed on one of
    // the two lines.
    for (int edge : {1541, 1571, 2015, 3026, 4045, 5001, 6118, 7093, 9991, 9999})
        EXPECT_TRUE(pb::CodeNum_IsValid(edge));
    for (int gap : {1001, 1540, 1572, 2016, 3027, 4046, 5002, 6119, 7094, 9990}) EXPECT_FALSE(pb::CodeNum_IsValid(gap));
}

}  // namespace
