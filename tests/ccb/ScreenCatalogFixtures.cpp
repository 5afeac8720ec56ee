#include "ccb/ScreenCatalogFixtures.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "ccb/CharacterScreens.h"
#include "ccb/ScreenCatalogFill.h"
#include "ccb/activity/CCBPopupActivityView.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/chapter/CCBChapterButton.h"
#include "ccb/chapter/CCBPopupFastBattle.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/chat/CCBChatMsg.h"
#include "ccb/chat/CCBPopupChatMain.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/equip/CCBPopupEquip.h"
#include "ccb/equip/CCBPopupFindItem.h"
#include "ccb/equip/CCBUpdateEquip.h"
#include "ccb/equip/CCBUpgradeEquip.h"
#include "ccb/friend/CCBPopupFriend.h"
#include "ccb/friend/CCBTableFriendBut.h"
#include "ccb/miniGame/CCBPopupCheckInView.h"
#include "ccb/pet/CCBDragPetCardView.h"
#include "ccb/pet/CCBPetBagView.h"
#include "ccb/pet/CCBPetCardView.h"
#include "ccb/pet/CCBPopupEquipPetView.h"
#include "ccb/pet/CCBPopupMergePetView.h"
#include "ccb/pet/CCBPopupSacrificePetView.h"
#include "ccb/player/CCBCharacterGrade.h"
#include "ccb/player/CCBPopupPlayerView.h"
#include "ccb/player/CCBPropertyView.h"
#include "ccb/player/CharacterValues.h"
#include "ccb/pub/CCBPopupPubView.h"
#include "ccb/pub/CCBPubSection.h"
#include "ccb/selectPlayer/CCBPopupCharacterInfo.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/skill/CCBDragSkill.h"
#include "ccb/skill/CCBPopupSkill.h"
#include "ccb/skill/CCBTeamSkill.h"
#include "ccb/tips/CCBPopupDailyReward.h"
#include "ccb/tips/CCBPopupDailyTipsView.h"
#include "ccb/tips/CCBRewardCell.h"
#include "ccb/tips/TipCell.h"
#include "ccb/union/CCBMemberCell.h"
#include "ccb/union/CCBMemberHead.h"
#include "ccb/union/CCBPopupUnionCheckIn.h"
#include "ccb/union/CCBPopupUnionList.h"
#include "ccb/union/CCBPopupUnionMember.h"
#include "ccb/union/CCBPopupUnionTrainingHouse.h"
#include "ccb/union/CCBPopupUnionView.h"
#include "ccb/union/CCBPopupUnionWarehouse.h"
#include "ccb/union/CCBPopupUnionWorshipTower.h"
#include "ccb/union/CCBTower.h"
#include "ccb/union/CCBTrainingRoom.h"
#include "ccb/union/CCBUnionListCell.h"
#include "ccb/village/CCBLeftVillageView.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/LeftViewCell.h"
#include "ccb/vip/CCBVipView.h"
#include "data/character/CharacterGradeMgr.h"
#include "data/pet/PetCardDataMgr.h"
#include "data/reward/AchievementDataMgr.h"
#include "data/skill/TeamSkillDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "player/PlayerInfoMgr.h"
#include "player/ServerPlayerInfo.h"
#include "player/UserData.h"
#include "player/chat/ChatData.h"
#include "player/chat/ChatMgr.h"
#include "player/item/EquipUpgradeData.h"
#include "player/item/Item.h"
#include "player/mission/MissionData.h"
#include "player/mission/MissionMgr.h"
#include "player/pet/PetCard.h"
#include "player/union/UnionData.h"
#include "player/union/UnionMgr.h"
#include "protocol/BagProto.pb.h"
#include "protocol/ChapterProto.pb.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/MissionProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UnionProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "town/NpcMgr.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"
#include "ui/scroll/PageScrollView.h"
#include "widget/Button.h"
#include "widget/TableView.h"

namespace catalogfixtures {

namespace {

using Roster = characterscreens::Roster;

// The pet bag's size and the slime's stars (the slime and the wolf are of rarity 1 and 4).
constexpr int kPetBagSize = 80;
constexpr int kSlimeStars = 3;
// The rows of the attribute table: every attribute a character has.
constexpr std::size_t kAttributeRows = 17;
// The rows of a grade page: the grade and eight attributes.
constexpr std::size_t kGradeRows = 9;
// The tips board's catalogue of tips, and how many of the sample's eight its table is high enough to show.
constexpr int kTipsCatalogue = 2;
constexpr std::size_t kTipsInView = 3;
// The pub's two heroes and the card that closes its row.
constexpr std::size_t kPubCards = 3;
// The rewards window's catalogue entries (the achievements and an event) and their types, its rewards' states, and
// the kinds of what they give.
constexpr int kAchievementsEntry = -1000;
constexpr int kAchievementsType = 1;
constexpr int kEventType = 2;
constexpr int kTaken = 3;
constexpr int kGoods = 0;
constexpr int kCoins = 1;
constexpr int kGems = 2;
// The rows of the level-up page, all of which the blade fills: its level, its attack and its critical attack, the
// first two of its attributes in the item values' table.
constexpr int kLevelUpRows = 3;
constexpr std::size_t kBladeRows = 3;
// The sample's VIP levels and notices, each a page.
constexpr std::size_t kVipLevels = 3;
constexpr std::size_t kNotices = 3;
// Two people of the first town: the smith, and Old Tobin who gives missions.
constexpr int kSmith = 501;
constexpr int kTobin = 502;
// The icons of two team skills in the list and of the first in its slot.
constexpr std::size_t kTeamSkillIcons = 3;
// The first city, its first section, and the energy a round of it costs.
constexpr int kFirstCity = 10001;
constexpr int kFirstSection = 101;
constexpr int kEnergyPerRound = 2;
// The friend list of the friends' tab.
constexpr int kFriendsList = 2;
constexpr int kFriend = 2;

// The player's own union of two: he leads it, a member has joined.
void unionOfTwo(CCBPopupUnionView& view) {
    UserData::instance()->setPlayerId(kSelf);
    pb::PbPlayerUnion owls;
    owls.set_unionid(7);
    owls.set_unionname("Owls");
    owls.set_membernum(2);
    owls.set_mxmembernum(20);
    owls.set_coin(100);
    owls.set_gem(10);
    player(*owls.mutable_bangzhu(), kSelf, "Rowan");
    player(*owls.add_bangzhong(), kOther, "Brisa");
    view.setCurUnion(engine::make<UnionData>(&owls).get());
    view.refreshView();
}

// The first page of the list of unions, two of them.
void twoUnions(CCBPopupUnionList& list) {
    pb::PbPlayerUnionList page;
    page.set_page(0);
    page.set_playerunionid(0);
    page.set_createunioncoin(500);
    for (int id : {7, 8}) {
        pb::PbPlayerUnion* found = page.add_playerunionlist();
        found->set_unionid(id);
        found->set_unionname("Union " + std::to_string(id));
        found->set_membernum(3);
        found->set_mxmembernum(20);
    }
    list.refreshUnionList(page);
}

// The warehouse's bag with two payments in its log, of coins and of gems, and the member who paid them, in the
// order the game asks for them.
void twoPayments(CCBPopupUnionWarehouse& warehouse) {
    pb::PbUnionBag bag;
    bag.set_unionid(7);
    bag.set_coin(5000);
    bag.set_gem(100);
    bag.mutable_pbunionitemlist()->set_bagsize(0);
    for (int kind : {CCBPopupUnionWarehouse::kCoin, CCBPopupUnionWarehouse::kGem}) {
        pb::PbUnionBagItemUseLog* payment = bag.add_logs();
        payment->set_playerid(kOther);
        payment->set_timetext("12:00");
        payment->set_itemid(kind);
        payment->set_itemnum(10);
        payment->set_type(UnionBagItemUseLog::kPayment);
    }
    pb::Result bagData = reply(pb::CmdTypeUnionBagData, bag);
    warehouse.handleNetworkData(&bagData);
    pb::PbPlayerInfosList members;
    player(*members.add_playerinfos(), kOther, "Brisa");
    pb::Result memberList = reply(pb::CmdTypeUnionPlayerList, members);
    warehouse.handleNetworkData(&memberList);
}

// The warehouse's picker of whom to give to, with two members.
void twoMembers(CCBPopupUnionMember& picker) {
    std::vector<engine::Ref<ServerPlayerInfo>> members;
    for (int id : {kSelf, kOther}) {
        pb::PbPlayerInfos info;
        player(info, id, "Member " + std::to_string(id));
        members.push_back(engine::make<ServerPlayerInfo>(&info));
    }
    picker.initWithParent(nullptr, members);
}

// Today's check-in with two of its five seats taken, by a member and by a hired guest.
void twoSeatsTaken(CCBPopupUnionCheckIn& checkIn) {
    pb::PbUnionCheckData data;
    data.add_playerid(kOther);
    data.add_playerid(CCBPopupUnionCheckIn::kGuest);
    for (int seat = 2; seat < CCBPopupUnionCheckIn::kSeats; ++seat) data.add_playerid(CCBPopupUnionCheckIn::kEmpty);
    player(*data.add_playerinfos(), kOther, "Brisa");
    data.set_callcheckingem(10);
    data.set_rewardcoin(100);
    pb::Result shown = reply(pb::CmdTypeUnionCheckinShow, data);
    checkIn.handleNetworkData(&shown);
}

std::size_t seatsTaken(CCBPopupUnionCheckIn& checkIn) {
    std::size_t taken = 0;
    for (int seat = 0; seat < CCBPopupUnionCheckIn::kSeats; ++seat)
        taken += checkIn.getSeatName(seat) && checkIn.getSeatName(seat)->isVisible();
    return taken;
}

// The worship tower of two storeys over its base, the first of them built; the storeys are the union tables' rows,
// which the tower reads as it opens.
void twoStoreys(CCBPopupUnionWorshipTower& tower) {
    CCBPopupUnionWorshipTower::Rooms rooms;
    for (int level : {1, 2}) {
        auto room = engine::make<UnionSacrificeData>();
        room->level = level;
        room->honor = 100 * level;
        room->bonuses[0] = {1, 10.0 * level};
        rooms[level] = room;
    }
    tower.initWithParent(nullptr);
    tower.setRooms(rooms);
    pb::PbNumArray levels;
    levels.add_num(1);
    levels.add_num(2);
    pb::Result shown = reply(pb::CmdTypeUnionSacificeShow, levels);
    tower.handleNetworkData(&shown);
}

// The training house's first door open on its two rooms, one held by another member, one empty.
void twoRooms(CCBPopupUnionTrainingHouse& house) {
    house.initWithParent(nullptr, nullptr);
    pb::PbTrainingTypeStatus status;
    status.set_unionid(7);
    status.add_roomnum(2);
    status.add_traingstatus(1);
    status.set_bulidinglevel(1);
    status.mutable_characterstatus();
    pb::Result doors = reply(pb::CmdTypeTrainingRoomType, status);
    house.handleNetworkData(&doors);
    house.action(house.getDoorButton(1), 0);
    pb::PbUnionTrainingRoomList list;
    list.set_challengetimes(5);
    pb::PbUnionTrainingRoom* held = list.add_trainingroom();
    held->set_roomtype(1);
    held->set_roomid(101);
    player(*held->mutable_playerinfos(), kOther, "Brisa");
    held->set_trainingtime(60);
    list.add_trainingroom()->set_roomid(102);
    pb::Result rooms = reply(pb::CmdTypeTrainingRoomList, list);
    house.handleNetworkData(&rooms);
}

// The daily check-in's month from a Wednesday, today the third, its first two days signed.
void twoDaysSigned(CCBPopupCheckInView& calendar) {
    pb::PbCheckinStatus status;
    status.set_checkintimes(1);
    status.add_status(true);
    status.add_status(true);
    status.set_firstsunday(5);
    status.set_monthfirstdayofweek(4);
    status.set_monthdaycount(30);
    status.set_nowdate(3);
    status.set_checkininarow(2);
    status.set_inarowrewadstatus(false);
    calendar.initCheckinView(status);
}

std::size_t signedMarks(engine::Node& node) {
    std::size_t marks = 0;
    for (const auto& child : node.getChildren())
        marks += (child->getTag() == CCBPopupCheckInView::kSignedMarkTag &&
                  dynamic_cast<engine::Sprite*>(child.get()) != nullptr) +
                 signedMarks(*child);
    return marks;
}

std::size_t daysSigned(CCBPopupCheckInView& calendar) { return signedMarks(calendar); }

void twoFriends(CCBPopupFriend& friends) {
    pb::PbFriendList list;
    list.set_friendstatus(kFriendsList);
    for (int id : {kOther, kOther + 1}) {
        pb::PbPlayerInfos* info = list.add_playerinfos();
        player(*info, id, "Friend " + std::to_string(id));
        info->set_friendstatus(kFriend);
    }
    friends.refreshByPBFriendList(list);
}

// Two lines in the world channel, one of another player's, one of his own, each with its sender's head.
void twoWorldLines(CCBPopupChatMain& chat) {
    ChatMgr::instance()->clean();
    UserData::instance()->setPlayerId(kSelf);
    for (int sender : {kOther, kSelf}) {
        auto line = engine::make<ChatData>();
        line->senderId = sender;
        line->senderName = sender == kSelf ? "Rowan" : "Brisa";
        line->senderCharacterId = sender == kSelf ? kKnight : kWanderer;
        line->gender = 0;
        line->text = "Well met";
        line->channel = ChatData::kWorld;
        ChatMgr::instance()->addWorldChat(line.get());
    }
    chat.setSelectedIndex(0);
}

// The knight's equipment on its bag page, the bag holding his blade and a cap.
void knightsBag(CCBPopupEquip& equip) {
    Roster::enlist({{kKnight, 3, 1, 500}});
    equip.initWith(kKnight, CCBPopupEquip::kTabBag);
    pb::PbObjDataArray bag;
    int slot = 0;
    for (int good : {kKnightBlade, kLeatherCap}) {
        pb::ObjData* data = bag.add_datas();
        data->set_index(slot++);
        data->set_id(good);
        data->set_num(1);
        data->set_level(1);
    }
    pb::Result shown = reply(pb::CmdTypeEquBagShow, bag);
    equip.handleNetworkData(&shown);
}

// The team picker of the town on the two heroes.
void twoCards(CCBPopupSelectPlayer& team) { team.initWith(CCBPopupSelectPlayer::kModeNormal, 0); }

// The knight's attribute page among the two heroes' heads.
void knightsAttributes(CCBPopupPlayerView& view) { view.initWith(0, CCBPopupPlayerView::kTabProperty, kKnight); }

std::size_t playerHeads(CCBPopupPlayerView& view) { return view.getHeads().size(); }
std::size_t skillHeads(CCBPopupSkill& skills) { return skills.getHeads().size(); }

pb::PbPetCard petCard(int monster, int stars, int seq) {
    pb::PbPetCard card;
    card.set_monsterid(monster);
    card.set_star(stars);
    card.set_level(1);
    card.set_exp(0);
    card.set_seqid(seq);
    return card;
}

// Two cards of the pet bag, a slime and a wolf, as the server lists them.
pb::Result twoPetsListed() {
    pb::PbPetBag pets;
    pets.set_petbagsize(kPetBagSize);
    *pets.add_petcards() = petCard(kSlime, 1, 1);
    *pets.add_petcards() = petCard(kWolf, 2, 2);
    return reply(pb::CmdTypePetBag, pets);
}

void twoPets(CCBPetBagView& bag) { bag.handleNetworkData(twoPetsListed()); }

// The pet screens that show the bag beside what they do with its cards.
template <class Screen>
void twoPetsBeside(Screen& screen) {
    pb::Result listed = twoPetsListed();
    screen.handleNetworkData(&listed);
}

// A slime's card of three stars turned to its front, with its details behind.
void slimeOfThreeStars(CCBPetCardView& view) {
    auto card = engine::make<PetCard>();
    card->initWith(petCard(kSlime, kSlimeStars, 1));
    view.initWithPetCard(nullptr, card.get(), true);
}

std::size_t starsShown(CCBPetCardView& view) { return view.getStarNode()->getChildren().size(); }

// The knight's grade page at grade 3, with the fragments to rise.
void knightsGrade(CCBCharacterGrade& page) {
    pb::PbCharacterFragmentStatus state;
    state.set_characterid(kKnight);
    state.set_nowgrade(3);
    state.set_reqnum(20);
    state.set_nownum(20);
    state.mutable_upgradevalue()->set_hpbasic(700);
    state.mutable_upgradevalue()->set_attackbasic(350);
    page.initViewData(character::share(state), nullptr);
}

std::size_t gradeRows(CCBCharacterGrade& page) { return page.getNowTexts().size(); }

// The tips board as the town opens it, turned to its catalogue of tips, which are the tips table's rows.
void tipsShown(CCBPopupDailyTipsView& board) {
    board.initWith(nullptr);
    board.swapTip(board.getCatalogueButton(kTipsCatalogue), 0);
}

// The first city's chapter with two sections, the first won, the second the current one.
void twoSections(CCBPopupSelectChapter& chapter) {
    pb::ChapterInfo info;
    info.set_chapterid(kFirstCity * 10 + 1);
    info.set_name("Greenvale");
    info.set_instance(1);
    info.set_cityid(kFirstCity);
    info.set_fastbattlegrade(3);
    for (int id : {101, 102}) {
        pb::SectionInfo* section = info.add_section();
        section->set_sectionid(id);
        section->set_name("Section " + std::to_string(id));
        section->set_grade(id == 101 ? 3 : 0);
        section->set_battlestatus(id == 101 ? CCBPopupSelectChapter::kCompleted : CCBPopupSelectChapter::kCurrent);
    }
    chapter.initChapterView(info);
}

// The sweep of the first section, whose drop rows give two goods and the sweep ticket.
void firstSectionSwept(CCBPopupFastBattle& sweep) {
    ChapterMgr::instance().setCurChapter(kFirstSection);
    sweep.initWithParent({}, kEnergyPerRound);
}

std::size_t rewardIcons(CCBPopupFastBattle& sweep) { return sweep.getRewardIds().size(); }

// The pub offering two heroes, the first with its fragments complete.
void twoInThePub(CCBPopupPubView& pub) {
    pb::PbPubInfoList list;
    for (int job : {2, 3}) {
        pb::PbPubInfo* hero = list.add_pbpubinfo();
        hero->set_characterid(job);
        hero->set_num(job == 2 ? 10 : 4);
        hero->set_reqnum(10);
        hero->set_charactervalue(300);
    }
    pb::Result shown = reply(pb::CmdTypePubViewShow, list);
    pub.handleNetworkData(&shown);
}

// The town's HUD with its list of reminders built, as it is once the town has drawn.
void remindersListed(CCBVillage& hud) { hud.getButtonView()->getLeftView()->reloadTable(); }

// An event of the rewards window with two rewards to claim, coins with a potion and gems, and one already taken.
void twoRewardsToClaim(CCBPopupDailyReward& rewards) {
    pb::PbPromotionData event;
    event.set_promoid(kEvent);
    event.set_showrewardlist(true);
    event.set_name("Weekend feast");
    event.set_message("Take a treat for each day.");
    event.set_showrewardtype(0);
    struct Part {
        int type, value, num;
    };
    struct Reward {
        int id, status;
        std::vector<Part> parts;
    };
    const Reward listed[] = {{1, kClaimable, {{kCoins, 1000, 0}, {kGoods, kPotion, 2}}},
                             {2, kClaimable, {{kGems, 20, 0}}},
                             {3, kTaken, {{kCoins, 5, 0}}}};
    for (const Reward& listedReward : listed) {
        pb::PbPromotionReward* reward = event.add_rewardlist();
        reward->set_rewardid(listedReward.id);
        reward->set_rewardstatus(listedReward.status);
        reward->set_name("Treat");
        for (const Part& part : listedReward.parts) {
            reward->add_currencytype(part.type);
            reward->add_currencyvalue(part.value);
            reward->add_currencynum(part.num);
        }
    }
    // The catalogue, as the server lists it: the achievements, then the event.
    event.add_promoidlist(kAchievementsEntry);
    event.add_promotypelist(kAchievementsType);
    event.add_promoidlist(kEvent);
    event.add_promotypelist(kEventType);
    pb::Result shown = reply(pb::CmdTypePromotionList, event);
    rewards.handleNetworkResult(&shown);
}

// The knight's blade, worn, a level below the knight's own.
engine::Ref<Item> wornBlade() {
    engine::Ref<Item> blade = Item::createItem(kKnightBlade, 1);
    blade->slot = kWeaponSlot;
    return blade;
}

// The level-up page on the blade: its level, then its attributes, each a row of now and next.
void bladeToLevelUp(CCBUpdateEquip& page) {
    page.setJobID(kKnight);
    page.refreshItemView(wornBlade().get());
}

std::size_t levelUpRows(CCBUpdateEquip& page) {
    std::size_t rows = 0;
    for (int row = 1; row <= kLevelUpRows; ++row) {
        const engine::Label* name = page.getLabel(row, 1);
        rows += name->isVisible() && !name->getString().empty() && !page.getLabel(row, 2)->getString().empty();
    }
    return rows;
}

// The upgrade page on the blade with its two materials, one of them short, as the server lists them.
void bladeToUpgrade(CCBUpgradeEquip& page) {
    engine::Ref<Item> blade = wornBlade();
    page.initItemView(blade.get(), kKnight);
    pb::UpdateItemInfo info;
    info.set_itemid(kKnightBlade);
    info.set_nextequlevel(1);
    for (auto [id, held, needed] : {std::tuple{kRuby, 2, 2}, std::tuple{kPotion, 4, 5}}) {
        pb::PbItemStatus* material = info.add_updateuse();
        material->set_itemid(id);
        material->set_num(held);
        material->set_total(needed);
    }
    auto data = engine::make<UpgradeEquipData>();
    data->initWith(&info);
    page.addUpgradeEquipData(data.get());
    page.refreshUpgradeEquipView(data.get());
}

std::size_t materialsShown(CCBUpgradeEquip& page) {
    std::size_t shown = 0;
    for (const auto& slot : page.getUseItemNode()->getChildren())
        shown += slot->isVisible() && !slot->getChildren().empty();
    return shown;
}

// The knight's card of the team picker: his record and his one skill.
void knightsCard(CCBPopupCharacterInfo& card) { card.initWithJob(kKnight); }

std::size_t skillsShown(CCBPopupCharacterInfo& card) { return card.getSkillLayer()->getChildren().size(); }

std::size_t noticePages(CCBPopupActivityView& view) { return view.getPages().size(); }

std::size_t vipPages(CCBVipView& view) { return static_cast<std::size_t>(view.getPageView()->getMaxPage()); }

// Two missions of Old Tobin, as the first city's reply lists them.
void twoMissionsOfTobin() {
    MissionMgr::instance()->clean();
    for (int id : {1, 2}) {
        const pb::PbMissionData data = missionOfTobin(id);
        auto mission = engine::make<MissionData>();
        mission->parseFromData(&data);
        MissionMgr::instance()->addMission(mission);
    }
}

// Old Tobin's dialog for a leader who may take both his missions. The dialog keeps the leader it opened for, so the
// town is left without one.
void tobinsDialog(CCBMissionDialog& dialog) {
    engine::Ref<VillagePlayer> leader = Village::instance()->createPlayerToVillageModel(kSelf, kKnight, 0);
    google::protobuf::RepeatedPtrField<pb::PbMissionStatus> statuses;
    for (int id : {1, 2}) {
        pb::PbMissionStatus* status = statuses.Add();
        status->set_missionid(id);
        status->set_status(VillageNpc::kCanReceive);
        status->set_targetnum(0);
    }
    leader->refreshAllMissionListWithArray(statuses);
    Village::instance()->setTeamLeader(leader);
    auto tobin = engine::make<VillageNpc>();
    tobin->setNpcId(kTobin);
    tobin->initNpcData();
    dialog.initWith(nullptr, tobin.get());
    Village::instance()->setTeamLeader(nullptr);
}

std::size_t missionRows(CCBMissionDialog& dialog) { return dialog.getRowViews().size(); }

// Where to find the ruby an upgrade lacks: the first two sections, the first open.
void whereRubiesDrop(CCBPopupFindItem& find) {
    pb::PbItemStatus ruby;
    ruby.set_itemid(kRuby);
    ruby.set_num(1);
    ruby.set_total(2);
    for (int section : {kFirstSection, kFirstSection + 1}) {
        ruby.add_sectionids(section);
        ruby.add_sectionstatus(section == kFirstSection);
    }
    find.initWith(ruby);
}

std::size_t sectionsShown(CCBPopupFindItem& find) {
    std::size_t shown = 0;
    for (int k = 0; k < CCBPopupFindItem::kButtons; ++k) shown += find.getButton(k)->isVisible();
    return shown;
}

// The team skills page: the first skill learnt to level 2 and worn, the second open to learn; each shows in the list,
// the first in its slot too.
void twoTeamSkills(CCBTeamSkill& page) {
    auto skills = std::make_unique<pb::PbCharacterTeamSkill>();
    skills->set_skillbook(5);
    pb::ObjData* learnt = skills->add_skillstatus();
    learnt->set_id(kFirstTeamSkill);
    learnt->set_num(2);
    skills->add_teamskill(kFirstTeamSkill);
    skills->add_canlearnskill(kFirstTeamSkill + 1);
    page.setTeamSkillData(std::move(skills));
}

// The knight's table of attributes, on the character view's first page.
void knightsAttributeTable(CCBPropertyView& table) { table.initWith(0, kKnight); }

std::size_t attributeRows(CCBPropertyView& table) { return table.getNames().size(); }

void collectTexts(const engine::Node& node, std::vector<std::string>& texts) {
    if (const auto* label = dynamic_cast<const engine::Label*>(&node)) texts.push_back(label->getString());
    if (const auto* atlas = dynamic_cast<const engine::LabelAtlas*>(&node)) texts.push_back(atlas->getString());
    for (const auto& child : node.getChildren()) collectTexts(*child, texts);
}

}  // namespace

pb::Result reply(int cmd, const google::protobuf::MessageLite& message) {
    pb::Result result;
    result.set_cmd(cmd);
    result.set_code(pb::CODE_SUCCESS);
    result.set_obj(protocol::serializePartial(message));
    return result;
}

void player(pb::PbPlayerInfos& info, int id, const std::string& name) {
    info.set_playerid(id);
    info.set_characterid(1);
    info.set_playerlevel(10);
    info.set_playername(name);
    info.set_online(true);
    info.set_eququality(1);
    info.set_gender(0);
}

pb::PbMissionData missionOfTobin(int id) {
    pb::PbMissionData data;
    data.set_id(id);
    data.set_level(1);
    data.set_name("Mission " + std::to_string(id));
    data.set_descready(0);
    data.set_descundone(0);
    data.set_desccomplete(0);
    data.set_missiontype(MissionData::kTalkToNpc);
    const int handedInAt = id == 1 ? kSmith : kTobin;
    data.set_missiontarget(handedInAt);
    data.set_missionvalue(1);
    data.set_local(kFirstCity);
    data.set_map1(kFirstCity);
    data.set_map2(0);
    data.set_condition1(0);
    data.set_condition2(0);
    data.set_rewardmoney(100);
    data.set_rewardexp(0);
    data.set_rewarditem(kPotion);
    data.set_receivenpc(kTobin);
    data.set_arrivenpc(handedInAt);
    data.set_arrive(kFirstCity);
    data.set_primary(1);
    data.set_arrivenpcname(id == 1 ? "Mara the Smith" : "Old Tobin");
    data.set_rewardteamexp(50);
    return data;
}

void twoHeroes() {
    Roster::enlist({{kKnight, 3, 3, 500}, {kWanderer, 3, 1, 300}});
    UserData::instance()->setTeamLeaderId(kKnight);
}

std::size_t textsShown(const engine::Node& screen, const std::vector<std::string>& expected) {
    std::vector<std::string> shown;
    collectTexts(screen, shown);
    std::size_t found = 0;
    for (const std::string& text : expected) {
        const auto at = std::find(shown.begin(), shown.end(), text);
        if (at == shown.end()) continue;
        shown.erase(at);
        ++found;
    }
    return found;
}

void twoReminders() {
    twoHeroes();
    UserData::instance()->setName("Rowan");
    UserData::Status& status = UserData::instance()->mutableStatus();
    status.hasFastBattle = true;
    status.achievement = true;
    status.trainingRoomStatus = UserData::kNone;
    status.luckBoxFreeTime = UserData::kNone;
    status.runingsMissionTimes = UserData::kNone;
    status.skillLearn = false;
    status.undeadTowerFreeReward = 0;
}

void loadSampleTables() {
    battletest::useSampleBattleData();
    static const bool loaded = UnlockReqMgr::instance().loadFromFile() && PetCardDataMgr::instance().loadFromFile() &&
                               AchievementDataMgr::instance().loadFromFile() &&
                               CharacterGradeMgr::instance().loadFromFile() &&
                               TeamSkillDataMgr::instance().loadDataFromFile();
    (void)loaded;
    static const bool people = [] {
        NpcMgr::instance()->loadFromFile();
        return true;
    }();
    (void)people;
}

void forgetFilledState() {
    PlayerInfoMgr::instance()->cleanPlayerInfo();
    UserData::instance()->clean();
    ChatMgr::instance()->clean();
    MissionMgr::instance()->clean();
    forgetItemScreensState();
    forgetPlainScreensState();
}

const std::vector<FilledScreen>& filledScreens() {
    static const std::vector<FilledScreen> screens = [] {
        std::vector<FilledScreen> all = itemScreens();
        const std::vector<FilledScreen> own = {
            filled<CCBVillage, LeftViewCell, 2>(remindersListed, twoReminders),
            filled<CCBPopupChatMain, CCBChatMsg, 2>(twoWorldLines),
            filled<CCBPopupEquip, CCBDragItem, 2>(knightsBag),
            filled<CCBPopupSelectPlayer, CCBBagHead, 2>(twoCards, twoHeroes),
            filledAndCounted<CCBPetCardView>(slimeOfThreeStars, starsShown, kSlimeStars),
            filledAndCounted<CCBCharacterGrade>(knightsGrade, gradeRows, kGradeRows, twoHeroes),
            filled<CCBPopupDailyTipsView, TipCell, kTipsInView>(tipsShown),
            filledAndCounted<CCBPopupSkill>(asLoaded, skillHeads, 2, twoHeroes),
            filled<CCBPopupFriend, CCBCellFriendBut, 2>(twoFriends),
            filledAndCounted<CCBUpgradeEquip>(bladeToUpgrade, materialsShown, 2, twoHeroes),
            filled<CCBPopupUnionView, CCBMemberCell, 2>(unionOfTwo),
            filledAndCounted<CCBPopupPlayerView>(knightsAttributes, playerHeads, 2, twoHeroes),
            filled<CCBPopupSelectChapter, CCBChapterButton, 2>(twoSections),
            filled<CCBPopupEquipPetView, CCBDragPetCardView, 2>(twoPetsBeside<CCBPopupEquipPetView>, twoHeroes),
            filledAndCounted<CCBUpdateEquip>(bladeToLevelUp, levelUpRows, kBladeRows, twoHeroes),
            filledAndCounted<CCBPopupCharacterInfo>(knightsCard, skillsShown, 1, twoHeroes),
            filled<CCBPopupSacrificePetView, CCBDragPetCardView, 2>(twoPetsBeside<CCBPopupSacrificePetView>, twoHeroes),
            filledAndCounted<CCBPopupFastBattle>(firstSectionSwept, rewardIcons, 3),
            filledAndCounted<CCBPopupUnionCheckIn>(twoSeatsTaken, seatsTaken, 2),
            filled<CCBPopupUnionTrainingHouse, CCBTrainingRoom, 2>(twoRooms),
            filledAndCounted<CCBMissionDialog>(tobinsDialog, missionRows, 2, twoMissionsOfTobin),
            filled<CCBPopupMergePetView, CCBDragPetCardView, 2>(twoPetsBeside<CCBPopupMergePetView>, twoHeroes),
            filledAndCounted<CCBVipView>(asLoaded, vipPages, kVipLevels),
            filled<CCBTeamSkill, CCBDragSkill, kTeamSkillIcons>(twoTeamSkills),
            filledAndCounted<CCBPopupCheckInView>(twoDaysSigned, daysSigned, 2),
            filled<CCBPopupDailyReward, CCBRewardCell, 2>(twoRewardsToClaim),
            filled<CCBPopupUnionList, CCBUnionListCell, 2>(twoUnions),
            filled<CCBPopupPubView, CCBPubSection, kPubCards>(twoInThePub, twoHeroes),
            filledAndCounted<CCBPopupFindItem>(whereRubiesDrop, sectionsShown, 2),
            filled<CCBPopupUnionWarehouse, engine::TableViewCell, 2>(twoPayments),
            filled<CCBPopupUnionWorshipTower, CCBTower, 3>(twoStoreys),
            filled<CCBPetBagView, CCBDragPetCardView, 2>(twoPets, twoHeroes),
            filled<CCBPopupUnionMember, CCBMemberHead, 2>(twoMembers),
            filledAndCounted<CCBPopupActivityView>(asLoaded, noticePages, kNotices),
            filledAndCounted<CCBPropertyView>(knightsAttributeTable, attributeRows, kAttributeRows, twoHeroes),
        };
        all.insert(all.end(), own.begin(), own.end());
        for (const auto& more : {worldScreens(), worldRowScreens(), itemRowScreens(), plainScreens()})
            all.insert(all.end(), more.begin(), more.end());
        return all;
    }();
    return screens;
}

const FilledScreen* filledScreen(const ScreenEntry& screen) {
    for (const FilledScreen& filled : filledScreens())
        if (filled.entry.path == screen.path && filled.entry.type == screen.type) return &filled;
    return nullptr;
}

}  // namespace catalogfixtures
