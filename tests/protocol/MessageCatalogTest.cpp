/*
 * Keeps a hand-written table of the schema's message types and checks its rows against the
 * generated classes. A row pairs a name and a flag with a function that creates an empty message
 * behind the MessageLite base, so one loop can treat types that share no other interface alike.
 * One test guards the table itself, its length and the uniqueness of its names; the other two
 * create a message per row and compare its completeness and parsing with what the row says. The
 * table is built once and then only read, so the tests do not depend on their order.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
#include "protocol/MiniGame.pb.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/ProtocolData.pb.h"
#include "protocol/RunningMissionProto.pb.h"
#include "protocol/ServerProto.pb.h"
#include "protocol/ShopProto.pb.h"
#include "protocol/ThirdpartyAccProto.pb.h"
#include "protocol/UndeadTowerProto.pb.h"
#include "protocol/UnionProto.pb.h"
#include "protocol/UserProto.pb.h"

namespace {

// One row per message type of the schema: its name and whether it declares a required field of its own.
struct CatalogEntry {
    // The bare message name without its package. The round-trip test puts the package in front and
    // compares the result with the type name the generated class reports; both loops that create
    // messages also use it to label their failures.
    std::string name;
    // True when an empty message of the type counts as incomplete. Required fields further down do
    // not matter here: PbPetPutCardResult has false although a card inside it must be complete,
    // because an empty message holds no card that could lack something.
    bool hasRequired;
    // A function pointer instead of a ready message keeps the rows copyable. The braced list that
    // fills the vector copies its elements, so a unique_ptr member would not compile there. Each
    // call gives the caller a new message to own, which is deleted through the virtual destructor
    // of the base class.
    std::unique_ptr<google::protobuf::MessageLite> (*make)();
};

// T appears in no parameter, so it cannot be deduced and each row has to spell it out. The
// compiler does not connect it with the text beside it: a row that pairs pb::User with the text
// "PlayerStatus" would compile, and the comparison of type names in the round-trip test is what
// exposes it.
template <typename T>
CatalogEntry entry(const char* name, bool hasRequired) {
    // The braces fill the members in their declared order, so reordering CatalogEntry means
    // changing this line too. The lambda may use T but captures nothing, and only a lambda without
    // captures converts to a function pointer. The explicit conversion to a pointer to the base is
    // needed because make_unique returns a pointer to T, while the return type has to match that
    // of the member exactly.
    return {name, hasRequired, [] { return std::unique_ptr<google::protobuf::MessageLite>(std::make_unique<T>()); }};
}

// Gives the tests one shared table. The reference stays valid until the program ends, and being
// const it keeps one test from changing the rows another one reads.
const std::vector<CatalogEntry>& catalog() {
    // Built on the first call and reused by later ones. Rows are grouped by the schema file that
    // defines them, but no test relies on their order. A new message type needs a row here and a
    // higher count in the first test; a type that gains its first required field, or loses its
    // last one, needs its flag turned, or the two tests that check IsInitialized fail for it.
    static const std::vector<CatalogEntry> entries = {
        // CmdProto.proto
        entry<pb::Result>("Result", true),
        entry<pb::Command>("Command", true),
        // BossProto.proto
        entry<pb::PbBossMonster>("PbBossMonster", true),
        entry<pb::PbBossMonsterValue>("PbBossMonsterValue", true),
        entry<pb::PbBossItem>("PbBossItem", true),
        entry<pb::PbBossItemValue>("PbBossItemValue", true),
        entry<pb::PbBossAttack>("PbBossAttack", true),
        entry<pb::PbBossSkill>("PbBossSkill", true),
        entry<pb::PbBossData>("PbBossData", true),
        // ChapterProto.proto
        entry<pb::ChapterInfo>("ChapterInfo", true),
        entry<pb::SectionInfo>("SectionInfo", true),
        entry<pb::PbPlayerTipsStatus>("PbPlayerTipsStatus", true),
        // DebugProto.proto
        entry<pb::DebugOp>("DebugOp", true),
        // MiniGame.proto
        entry<pb::PbCartonResult>("PbCartonResult", true),
        entry<pb::PbCartonStatus>("PbCartonStatus", true),
        entry<pb::PbBlackJackReward>("PbBlackJackReward", true),
        entry<pb::PbBlackJackResult>("PbBlackJackResult", true),
        entry<pb::PbBlackJackStatus>("PbBlackJackStatus", true),
        // DataProto.proto
        entry<pb::StringCmdObj>("StringCmdObj", true),
        entry<pb::NumCmdObj>("NumCmdObj", true),
        entry<pb::LongCmdObj>("LongCmdObj", true),
        entry<pb::ObjData>("ObjData", false),
        entry<pb::MoveOp>("MoveOp", true),
        entry<pb::PbNumArray>("PbNumArray", false),
        entry<pb::PbBoolArray>("PbBoolArray", false),
        entry<pb::PbTableVer>("PbTableVer", false),
        entry<pb::PbArtVer>("PbArtVer", true),
        entry<pb::PbLongArray>("PbLongArray", false),
        entry<pb::PbIntArrayArray>("PbIntArrayArray", false),
        entry<pb::PbResDataFile>("PbResDataFile", false),
        entry<pb::PbRefreshRet>("PbRefreshRet", true),
        entry<pb::PbBooleanArg>("PbBooleanArg", true),
        // MissionProto.proto
        entry<pb::PbMissionStatus>("PbMissionStatus", true),
        entry<pb::PbMissionInfo>("PbMissionInfo", false),
        entry<pb::PbCity>("PbCity", true),
        entry<pb::PbUnionCity>("PbUnionCity", true),
        entry<pb::PbUnionBuilding>("PbUnionBuilding", true),
        entry<pb::PbNpcInfo>("PbNpcInfo", true),
        entry<pb::PbDialogInfo>("PbDialogInfo", true),
        entry<pb::PbMissionData>("PbMissionData", true),
        entry<pb::PbMissionList>("PbMissionList", false),
        entry<pb::PbDailyBuff>("PbDailyBuff", true),
        entry<pb::PbPlayerDailyBuff>("PbPlayerDailyBuff", false),
        entry<pb::PbPlayerCityInfo>("PbPlayerCityInfo", true),
        entry<pb::PbTransportMission>("PbTransportMission", true),
        entry<pb::PbTransportMissionArray>("PbTransportMissionArray", true),
        // BagProto.proto
        entry<pb::BagResult>("BagResult", true),
        entry<pb::CharacterItemChange>("CharacterItemChange", true),
        entry<pb::MoveBagItem>("MoveBagItem", false),
        entry<pb::UseItemOp>("UseItemOp", true),
        entry<pb::UpdateItemInfo>("UpdateItemInfo", true),
        entry<pb::AstrologyStatus>("AstrologyStatus", true),
        entry<pb::EquChange>("EquChange", true),
        entry<pb::AstrologyResult>("AstrologyResult", true),
        entry<pb::PbObjDataArray>("PbObjDataArray", false),
        entry<pb::PbEnergyBuyStatus>("PbEnergyBuyStatus", true),
        entry<pb::PbAlchemyStatus>("PbAlchemyStatus", true),
        entry<pb::PbSystemMailBox>("PbSystemMailBox", true),
        entry<pb::PbSystemMailBoxList>("PbSystemMailBoxList", false),
        entry<pb::PbUpdateItemInfoList>("PbUpdateItemInfoList", false),
        entry<pb::PbLuckyBox>("PbLuckyBox", true),
        entry<pb::PbLuckyBoxList>("PbLuckyBoxList", false),
        entry<pb::PbLuckyBoxResult>("PbLuckyBoxResult", true),
        entry<pb::PbItemStatus>("PbItemStatus", true),
        entry<pb::PbPetBag>("PbPetBag", true),
        entry<pb::PbPetCard>("PbPetCard", true),
        entry<pb::PbPetCardArray>("PbPetCardArray", false),
        entry<pb::PbPetStarEffect>("PbPetStarEffect", true),
        entry<pb::PbPetCardUse>("PbPetCardUse", true),
        entry<pb::PbPetCardTeam>("PbPetCardTeam", false),
        entry<pb::PbPetCardTeamSite>("PbPetCardTeamSite", false),
        entry<pb::PbPetCardTeamArray>("PbPetCardTeamArray", true),
        entry<pb::PbPetTeamStatus>("PbPetTeamStatus", false),
        entry<pb::PbPetTeamStatusArray>("PbPetTeamStatusArray", true),
        entry<pb::PbPetCardPut>("PbPetCardPut", true),
        entry<pb::PbPetMove>("PbPetMove", true),
        entry<pb::PbPetCharacterEff>("PbPetCharacterEff", true),
        entry<pb::PbPetPutCardResult>("PbPetPutCardResult", false),
        entry<pb::PbPetChanceResult>("PbPetChanceResult", false),
        // FightProto.proto
        entry<pb::FightInfo>("FightInfo", true),
        entry<pb::PbHpData>("PbHpData", true),
        entry<pb::PbPetFightInfo>("PbPetFightInfo", true),
        entry<pb::PbPetFightStage>("PbPetFightStage", true),
        entry<pb::PbPetFightCard>("PbPetFightCard", true),
        entry<pb::PbPetFightArray>("PbPetFightArray", false),
        entry<pb::PbBoxDrop>("PbBoxDrop", false),
        entry<pb::PbItemCard>("PbItemCard", true),
        entry<pb::PbSectionDrop>("PbSectionDrop", true),
        entry<pb::PbMonsterDrop>("PbMonsterDrop", true),
        entry<pb::FightMap>("FightMap", true),
        entry<pb::PbMonsterData>("PbMonsterData", true),
        entry<pb::PbFollowInfo>("PbFollowInfo", true),
        entry<pb::FightResult>("FightResult", true),
        entry<pb::FightItem>("FightItem", true),
        entry<pb::PbFastFightItemList>("PbFastFightItemList", true),
        entry<pb::PbFastFight>("PbFastFight", true),
        entry<pb::PbCharacterBuffer>("PbCharacterBuffer", true),
        entry<pb::PbAmuletEffect>("PbAmuletEffect", true),
        entry<pb::PbExtraAtt>("PbExtraAtt", true),
        entry<pb::PbSkillAbility>("PbSkillAbility", true),
        entry<pb::PbMonsterBuffer>("PbMonsterBuffer", true),
        entry<pb::PbCharacterCompare>("PbCharacterCompare", false),
        entry<pb::PbBossInfo>("PbBossInfo", true),
        entry<pb::PbBossCity>("PbBossCity", true),
        entry<pb::PbAttackBossLog>("PbAttackBossLog", true),
        entry<pb::PbBossFightInfo>("PbBossFightInfo", true),
        entry<pb::PbBossResult>("PbBossResult", true),
        entry<pb::PbAttackCount>("PbAttackCount", true),
        entry<pb::PbAttackDesc>("PbAttackDesc", false),
        entry<pb::PbAttackNums>("PbAttackNums", true),
        entry<pb::PbChapterMonsterCompare>("PbChapterMonsterCompare", false),
        entry<pb::PbPvpStatus>("PbPvpStatus", true),
        entry<pb::PbPvpLog>("PbPvpLog", true),
        entry<pb::PbPvpResult>("PbPvpResult", true),
        entry<pb::PbPvpEnterObj>("PbPvpEnterObj", true),
        entry<pb::PbPvpBattle>("PbPvpBattle", true),
        entry<pb::PbTrainingRoomResult>("PbTrainingRoomResult", true),
        entry<pb::PbTrainingRoomPvp>("PbTrainingRoomPvp", true),
        entry<pb::PbCharacterValue>("PbCharacterValue", true),
        entry<pb::PbPvpBattleSeq>("PbPvpBattleSeq", true),
        entry<pb::PbClassicBattleKey>("PbClassicBattleKey", true),
        entry<pb::PbClassicBattleEventResult>("PbClassicBattleEventResult", true),
        entry<pb::PbClassicBattleCheck>("PbClassicBattleCheck", true),
        entry<pb::PbClassicBattleStatus>("PbClassicBattleStatus", true),
        entry<pb::PbClassicBattleList>("PbClassicBattleList", true),
        entry<pb::PbBattleClassicData>("PbBattleClassicData", true),
        entry<pb::PbBattleClassicCase>("PbBattleClassicCase", true),
        entry<pb::PbBufferValue>("PbBufferValue", true),
        entry<pb::PbNowEventStatus>("PbNowEventStatus", true),
        entry<pb::PbClassicBattleRoom>("PbClassicBattleRoom", true),
        entry<pb::PbClassicBattleMulti>("PbClassicBattleMulti", true),
        entry<pb::PbBattleClassicFast>("PbBattleClassicFast", true),
        entry<pb::PbTeamSkillStatus>("PbTeamSkillStatus", true),
        entry<pb::PbPlayerCampaignStatus>("PbPlayerCampaignStatus", true),
        entry<pb::PbPcCampaignHp>("PbPcCampaignHp", true),
        entry<pb::PbFastBattleItem>("PbFastBattleItem", true),
        entry<pb::PbSBossInfo>("PbSBossInfo", true),
        // ServerProto.proto
        entry<pb::PbServerInfo>("PbServerInfo", true),
        entry<pb::PbServerList>("PbServerList", true),
        entry<pb::PbHistoryServer>("PbHistoryServer", true),
        entry<pb::PbTovaraUrl>("PbTovaraUrl", true),
        entry<pb::PbPlatformUrl>("PbPlatformUrl", true),
        // ThirdpartyAccProto.proto
        entry<pb::PbThirdPartyData>("PbThirdPartyData", true),
        entry<pb::PbThirdPartyResult>("PbThirdPartyResult", true),
        // ProtocolData.proto
        entry<pb::ChatObj>("ChatObj", true),
        entry<pb::Message>("Message", true),
        entry<pb::BattleHitValue>("BattleHitValue", true),
        // RunningMissionProto.proto
        entry<pb::PbRunningsMissionStatus>("PbRunningsMissionStatus", true),
        entry<pb::PbRunningsReward>("PbRunningsReward", true),
        // ShopProto.proto
        entry<pb::ShopInfo>("ShopInfo", true),
        entry<pb::SellItem>("SellItem", true),
        // UndeadTowerProto.proto
        entry<pb::PbUndeadTower>("PbUndeadTower", true),
        entry<pb::PbUndeadTowerCharacterData>("PbUndeadTowerCharacterData", true),
        // UnionProto.proto
        entry<pb::PbPlayerUnion>("PbPlayerUnion", true),
        entry<pb::PbPlayerUnionList>("PbPlayerUnionList", true),
        entry<pb::PbPlayerUnionDesInfo>("PbPlayerUnionDesInfo", true),
        entry<pb::PbPlayerContribution>("PbPlayerContribution", true),
        entry<pb::PbUnionContribution>("PbUnionContribution", true),
        entry<pb::PbUnionCheckData>("PbUnionCheckData", true),
        entry<pb::PbUnionBagItemUseLog>("PbUnionBagItemUseLog", true),
        entry<pb::PbUnionBag>("PbUnionBag", true),
        entry<pb::PbUnionItemList>("PbUnionItemList", true),
        entry<pb::PbUseUnionItem>("PbUseUnionItem", false),
        // UserProto.proto
        entry<pb::User>("User", false),
        entry<pb::PlayerStatus>("PlayerStatus", true),
        entry<pb::PbUserNotify>("PbUserNotify", true),
        entry<pb::PlayerCharacterInfo>("PlayerCharacterInfo", true),
        entry<pb::PlayerCharacterStatus>("PlayerCharacterStatus", false),
        entry<pb::CharacterStatus>("CharacterStatus", false),
        entry<pb::PbOtherPlayerData>("PbOtherPlayerData", true),
        entry<pb::PbPlayerCharacterValueList>("PbPlayerCharacterValueList", false),
        entry<pb::PbPlayerCharacterGradeBuffer>("PbPlayerCharacterGradeBuffer", true),
        entry<pb::PbCharacterAstrology>("PbCharacterAstrology", true),
        entry<pb::PbUpgradeValue>("PbUpgradeValue", false),
        entry<pb::PbUpgradeValueList>("PbUpgradeValueList", false),
        entry<pb::PbCharacterUpgrade>("PbCharacterUpgrade", true),
        entry<pb::PbPlayerLoc>("PbPlayerLoc", true),
        entry<pb::PbUploadLoc>("PbUploadLoc", true),
        entry<pb::PbLocReq>("PbLocReq", true),
        entry<pb::PbPlayerLocList>("PbPlayerLocList", true),
        entry<pb::PbChatMessage>("PbChatMessage", true),
        entry<pb::PbChatMessageList>("PbChatMessageList", true),
        entry<pb::PbSendChatMessage>("PbSendChatMessage", true),
        entry<pb::PbMsgArg>("PbMsgArg", true),
        entry<pb::PbPlayerInfos>("PbPlayerInfos", true),
        entry<pb::PbPlayerInfosList>("PbPlayerInfosList", false),
        entry<pb::PbFriendList>("PbFriendList", true),
        entry<pb::PbSendMsg>("PbSendMsg", true),
        entry<pb::PbRecMsg>("PbRecMsg", true),
        entry<pb::PbNotifyMsgLog>("PbNotifyMsgLog", true),
        entry<pb::PbUnionTrainingRoom>("PbUnionTrainingRoom", true),
        entry<pb::PbUnionTrainingRoomList>("PbUnionTrainingRoomList", true),
        entry<pb::PbTrainingTypeStatus>("PbTrainingTypeStatus", true),
        entry<pb::PbTransportMissionStatus>("PbTransportMissionStatus", true),
        entry<pb::PbTransportMissionRun>("PbTransportMissionRun", true),
        entry<pb::PbPubInfo>("PbPubInfo", true),
        entry<pb::PbPubInfoList>("PbPubInfoList", false),
        entry<pb::PbCheckinStatus>("PbCheckinStatus", true),
        entry<pb::PbPromoteCode>("PbPromoteCode", true),
        entry<pb::PbCharacterFragmentStatus>("PbCharacterFragmentStatus", true),
        entry<pb::PbSkillStatus>("PbSkillStatus", true),
        entry<pb::PbSkillResult>("PbSkillResult", true),
        entry<pb::PbCharacterTeamSkill>("PbCharacterTeamSkill", true),
        entry<pb::PbSupportSkill>("PbSupportSkill", true),
        entry<pb::PbSupportSkillStatus>("PbSupportSkillStatus", false),
        entry<pb::PbSupportSkillUpgrade>("PbSupportSkillUpgrade", true),
        entry<pb::PbUpgradeSupportSkill>("PbUpgradeSupportSkill", true),
        entry<pb::PbAchievementStatus>("PbAchievementStatus", true),
        entry<pb::PbAchievementList>("PbAchievementList", false),
        entry<pb::PbEquQualityUpgrade>("PbEquQualityUpgrade", true),
        entry<pb::PbEquQualityUpgradeList>("PbEquQualityUpgradeList", true),
        entry<pb::PbEquQualityUp>("PbEquQualityUp", true),
        entry<pb::PbPromotionReward>("PbPromotionReward", true),
        entry<pb::PbPromotionData>("PbPromotionData", true),
        entry<pb::PbOpPet>("PbOpPet", true),
        entry<pb::PbOpPetList>("PbOpPetList", true),
        entry<pb::PbTalismanStatus>("PbTalismanStatus", true),
    };
    return entries;
}

// Count and uniqueness work as a pair. The count alone would accept a table in which one row was
// replaced by a copy of another, since 217 rows would remain; the search for duplicates alone
// would accept a table that had lost a row.
TEST(ProtoCatalog, SchemaHasAllItsMessageTypesOnceEach) {
    std::vector<std::string> names;
    for (const CatalogEntry& e : catalog()) names.push_back(e.name);
    // The suffix makes the literal unsigned like size(), so the comparison does not mix signed and
    // unsigned numbers. The number is written out rather than derived, so a row added or dropped
    // by accident is noticed.
    EXPECT_EQ(names.size(), 217u);
    // Sorting brings equal names next to each other, which the search below depends on:
    // adjacent_find compares neighbours only and would miss two equal names standing apart. The
    // vector holds copies of the names, so the shared table keeps its order.
    std::sort(names.begin(), names.end());
    // adjacent_find returns the end iterator when no two neighbours are equal, so equality with
    // end() means that each name occurs once.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

// Checks the row against the class, then sends the empty message through the codec. An empty
// message is the simplest input on which required fields show: it writes no bytes, and reading no
// bytes back is well-formed, so the flag of the row alone decides the outcome of the checked
// parse.
TEST(ProtoCatalog, EveryMessageNamesItselfAndRoundTripsEmpty) {
    for (const CatalogEntry& e : catalog()) {
        // Adds the row's name to the failures reported in this pass, which would otherwise look
        // alike for all rows. The checks are EXPECT and not ASSERT, so a wrong row does not keep
        // the rows after it from being tested.
        SCOPED_TRACE(e.name);
        auto message = e.make();
        EXPECT_EQ(message->GetTypeName(), "com.zelno.veltrane.kr5.protocol." + e.name);
        // A new message has no field set, so it is initialized exactly when its type has no
        // required field of its own. This is the line that proves the flag right in both
        // directions.
        EXPECT_EQ(message->IsInitialized(), !e.hasRequired);
        // The partial form is needed because many of these messages are still incomplete here. The
        // empty result also shows that unset fields are left out of the wire form and not written
        // with their default values.
        EXPECT_EQ(protocol::serializePartial(*message), "");

        // New() is virtual and creates an empty message of the same concrete type, although only
        // the base class is known at this point. It returns a raw pointer that the caller owns,
        // hence the unique_ptr around it.
        std::unique_ptr<google::protobuf::MessageLite> fresh(message->New());
        EXPECT_EQ(fresh->GetTypeName(), message->GetTypeName());
        // The expected status follows from the flag: Result, with true, has to give
        // MissingRequired, and ObjData, with false, has to give Ok.
        const auto expected = e.hasRequired ? protocol::ParseStatus::MissingRequired : protocol::ParseStatus::Ok;
        // Parses into the second message, so the result cannot come from something the checks
        // above did to the first one.
        EXPECT_EQ(protocol::parseChecked(*fresh, ""), expected);
    }
}

// Field 536870911 (the highest number there is) is defined nowhere: every type reads past it.
TEST(ProtoCatalog, EveryMessageSkipsAFieldItDoesNotDefine) {
    // The first five bytes are the tag as a varint. Their low seven-bit groups 0x78, 0x7F, 0x7F,
    // 0x7F and 0x0F, lowest first, give 0xFFFFFFF8; shifted right by three this is field
    // 536870911, and the low three bits, 0, announce a varint value. The last byte, 0x2A, is that
    // value, 42. The tag has to be followed by a complete value, or the parse would fail for being
    // cut short and say nothing about unknown fields.
    const std::string unknown = {'\xF8', '\xFF', '\xFF', '\xFF', '\x0F', '\x2A'};
    for (const CatalogEntry& e : catalog()) {
        SCOPED_TRACE(e.name);
        auto message = e.make();
        // The partial parse is used because it leaves required fields out of its verdict. A true
        // result therefore means that the bytes were read to their end, also for types that stay
        // incomplete.
        EXPECT_TRUE(protocol::parsePartial(*message, unknown));
        // The skipped field must not count towards completeness: a type with required fields is as
        // incomplete after this parse as it was before, and one without them stays complete.
        EXPECT_EQ(message->IsInitialized(), !e.hasRequired);
    }
}

}  // namespace
