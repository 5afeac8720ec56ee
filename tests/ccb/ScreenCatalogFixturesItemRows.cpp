// The rows of the bag, equipment, shop, pet, skill, pub, draw, friend, chat and union screens, each opened alone with
// one row's data.
#include <cstddef>
#include <string>
#include <tuple>
#include <vector>

#include "ccb/ScreenCatalogFill.h"
#include "ccb/ScreenCatalogFixtures.h"
#include "ccb/activity/CCBPopupActivityView.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/chat/CCBChatMsg.h"
#include "ccb/chat/CCBPopupChatButton.h"
#include "ccb/chat/CCBPopupChatMain.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/equip/CCBEquipItemIcon.h"
#include "ccb/equip/CCBPopupEquipExchangeView.h"
#include "ccb/friend/CCBPopupFriendAdd.h"
#include "ccb/friend/CCBPopupFriendCompare.h"
#include "ccb/friend/CCBTableCompareBut.h"
#include "ccb/friend/CCBTableFriendBut.h"
#include "ccb/lucky/CCBFragmentCard.h"
#include "ccb/lucky/CCBFragmentGetView.h"
#include "ccb/lucky/CCBFragmentSection.h"
#include "ccb/pet/CCBDragPetCardView.h"
#include "ccb/player/CCBPopupCleanPointBatch.h"
#include "ccb/pub/CCBPubSection.h"
#include "ccb/selectPlayer/CCBHpMpBar.h"
#include "ccb/shop/CCBCellItemMenu.h"
#include "ccb/shop/CCBItemIcon.h"
#include "ccb/shop/ShopGoods.h"
#include "ccb/skill/CCBDragSkill.h"
#include "ccb/tips/CCBPopupDailyReward.h"
#include "ccb/tips/CCBRewardCell.h"
#include "ccb/union/CCBItemButton.h"
#include "ccb/union/CCBMemberCell.h"
#include "ccb/union/CCBMemberHead.h"
#include "ccb/union/CCBPopupChangeUnionDesc.h"
#include "ccb/union/CCBPopupContribute.h"
#include "ccb/union/CCBPopupUnionMember.h"
#include "ccb/union/CCBPopupUnionWorshipTower.h"
#include "ccb/union/CCBTower.h"
#include "ccb/union/CCBTrainingRoom.h"
#include "ccb/union/CCBUnionListCell.h"
#include "data/reward/LuckyBoxDataMgr.h"
#include "data/text/PostMessageDataMgr.h"
#include "player/PlayerInfoMgr.h"
#include "player/ServerPlayerInfo.h"
#include "player/UserData.h"
#include "player/chat/ChatData.h"
#include "player/chat/FriendData.h"
#include "player/item/Item.h"
#include "player/pet/PetCard.h"
#include "player/union/UnionData.h"
#include "protocol/BagProto.pb.h"
#include "protocol/ShopProto.pb.h"
#include "protocol/UnionProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "render/TextureCache.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "ui/text/ZCRichTextLabelTTF.h"
#include "widget/Button.h"
#include "widget/EditBox.h"
#include "widget/TableView.h"

namespace catalogfixtures {

namespace {

// The knight's level in the roster the fixtures share.
constexpr int kKnightsLevel = 3;
// The pub's first hero, the archer, whose grade in the character table is a star of her card each.
constexpr int kArcher = 2;
constexpr int kArchersStars = 3;
// The first group of the lucky boxes: its free box and its coin box, a card's two sections.
constexpr int kFreeBox = 1;
constexpr int kCoinBox = 2;
constexpr int kCoinBoxPrice = 500;
// The first of the team skills is learnt to level 2.
constexpr int kTeamSkillLevel = 2;
// A pet card's level as the pet bag lists it.
constexpr int kSlimeLevel = 5;
// The picture the activity page's file gives it until a notice's own is shown.
constexpr const char* kNoticeStandIn = "ccb/ccbResources/activity/activity_bg.png";

// --- bag, equipment and shops ------------------------------------------------------------------------------------

// The knight's head as the bag lists it, his level in the frame of his grade.
void knightsHead(CCBBagHead& head) { head.initWith(kKnight, UserData::instance()->getPlayerGender(kKnight), nullptr); }

std::size_t headLevel(CCBBagHead& head) { return labelsReading(head, "LV:" + std::to_string(kKnightsLevel)); }

// Three potions in a slot of the bag, held as the bag holds what its slots show.
Item* threePotions() {
    static const engine::Ref<Item> potions = [] {
        engine::Ref<Item> made = Item::createItem(kPotion, 1);
        made->count = 3;
        return made;
    }();
    return potions.get();
}

void potionsInASlot(CCBDragItem& slot) { slot.initWithItem(threePotions(), 0); }

std::size_t potionsCounted(CCBDragItem& slot) { return labelsReading(slot, "3"); }

// The knight's worn blade on the character view, in the frame of its quality.
void bladeWorn(CCBEquipItemIcon& icon) { icon.initWithItem(knightsBladeHeld()); }

// The icon and the frame, each showing the blade's in place of the file's.
std::size_t bladeShown(CCBEquipItemIcon& icon) {
    engine::TextureCache& pictures = engine::TextureCache::instance();
    return (icon.getIcon()->getTexture() != pictures.addImage("ccb/ccbResources/item/icon_empty.png")) +
           (icon.getQualityFrame()->getTexture() != pictures.addImage("ccb/ccbResources/item/b_icon_lv1.png"));
}

// A potion on sale for 50 coins, as a shop's list gives it.
engine::Ref<Item> potionOnSale() {
    pb::ShopInfo shop;
    pb::SellItem* sold = shop.add_sellitem();
    sold->set_idx(0);
    sold->set_itemid(kPotion);
    sold->set_num(2);
    sold->set_price(50);
    sold->set_currencytype(UserData::kCurrencyCoin);
    sold->set_enable(true);
    return shopGoodsOf(shop).front();
}

void potionInTheSmithsShop(CCBCellItemMenu& row) { row.refreshNodeByObject(potionOnSale().get()); }

void potionInTheMysteryShop(CCBItemIcon& slot) { slot.refreshViewByItem(potionOnSale().get()); }

// The offer's name and price.
template <class Row>
std::size_t offerTexts(Row& row) {
    const engine::Ref<Item> potion = potionOnSale();
    return labelsReading(row, potion->name) + labelsReading(row, "50");
}

// --- characters, pets and skills -------------------------------------------------------------------------------

// The knight's bar on a campaign's team card: half his health and a quarter of his mana left.
void halfHealth(CCBHpMpBar& bar) { bar.initWith(200, 50, 400, 200); }

// The bars drawn short of the file's full width.
std::size_t barsShortened(CCBHpMpBar& bar) {
    const engine::Ref<CCBHpMpBar> full = CCBHpMpBar::createView();
    return (bar.getHpBar()->getContentSize().width < full->getHpBar()->getContentSize().width) +
           (bar.getMpBar()->getContentSize().width < full->getMpBar()->getContentSize().width);
}

// The first page of a batch re-roll of the knight's first group, as the popup makes it. The page keeps its popup
// weakly, for the choice it reports.
void firstBatchPage(CCBCleanPointBatchPage& page) {
    const engine::Ref<CCBPopupCleanPointBatch> popup = CCBPopupCleanPointBatch::createView();
    page.initWith(popup.get(), knightsValues(), twoRerolls(), kFirstGroup, 0);
}

// A slime of level 5 in the pet bag.
void slimeInTheBag(CCBDragPetCardView& view) {
    pb::PbPetCard message;
    message.set_monsterid(kSlime);
    message.set_star(1);
    message.set_level(kSlimeLevel);
    message.set_exp(0);
    message.set_seqid(1);
    auto card = engine::make<PetCard>();
    card->initWith(message);
    view.initPetCardView(card.get(), false, 0);
}

std::size_t slimesLevel(CCBDragPetCardView& view) { return labelsReading(view, std::to_string(kSlimeLevel)); }

// The first team skill in the list, learnt to level 2 and worn.
void firstTeamSkill(CCBDragSkill& icon) {
    icon.initWithCenter(kFirstTeamSkill, kTeamSkillLevel, true, true, CCBDragSkill::kPlaceList, false);
}

std::size_t skillLevel(CCBDragSkill& icon) { return labelsReading(icon, "LV:" + std::to_string(kTeamSkillLevel)); }

// The archer in the pub with four of the ten fragments that hire her. The card reads the reply's entry as long as it
// shows, so the entry is kept for the process.
const pb::PbPubInfo& archerInThePub() {
    static const pb::PbPubInfo archer = [] {
        pb::PbPubInfo info;
        info.set_characterid(kArcher);
        info.set_num(4);
        info.set_reqnum(10);
        info.set_charactervalue(300);
        return info;
    }();
    return archer;
}

void archerOffered(CCBPubSection& card) { card.initViewInfo(nullptr, &archerInThePub()); }

std::size_t cardStars(CCBPubSection& card) { return static_cast<std::size_t>(card.visibleStars()); }

// --- draws and rewards -----------------------------------------------------------------------------------------

pb::PbLuckyBox luckyBox(int id, int price) {
    pb::PbLuckyBox box;
    box.set_boxid(id);
    box.set_cdtime(0);
    box.set_currencytype(UserData::kCurrencyCoin);
    box.set_currencyvalue(price);
    box.set_payflag(price > 0);
    return box;
}

// The lucky-box screen that holds the cards, kept for the process: a card and its sections ask it only on a tap.
CCBFragmentGetView* luckyBoxScreen() {
    static const engine::Ref<CCBFragmentGetView> screen = CCBFragmentGetView::createView();
    return screen.get();
}

void luckyBoxes() { LuckyBoxDataMgr::instance().loadDataFromFile(); }

// The first group's card, its free box and its coin box, as the screen hands it the group.
void firstGroupsCard(CCBFragmentCard& card) {
    card.initWith({luckyBox(kFreeBox, 0), luckyBox(kCoinBox, kCoinBoxPrice)}, luckyBoxScreen());
}

// Its two sections on the back.
std::size_t cardSections(CCBFragmentCard& card) { return countOf<CCBFragmentSection>(card); }

// The coin box's section, as its card hands it the box.
void coinBoxSection(CCBFragmentSection& section) {
    const pb::PbLuckyBox coinBox = luckyBox(kCoinBox, kCoinBoxPrice);
    section.initWith(&coinBox, luckyBoxScreen(), nullptr);
}

std::size_t sectionPrice(CCBFragmentSection& section) {
    return section.getPriceLabel()->getString() == CCBFragmentCard::priceText(luckyBox(kCoinBox, kCoinBoxPrice));
}

// An event's reward to claim: coins with two potions.
void coinsAndPotionsToClaim(CCBRewardCell& row) {
    pb::PbPromotionReward reward;
    reward.set_rewardid(1);
    reward.set_rewardstatus(kClaimable);
    reward.set_name("Treat");
    for (auto [type, value, count] : {std::tuple{CCBPopupDailyReward::kPartCoin, 1000, 0},
                                      std::tuple{CCBPopupDailyReward::kPartItem, kPotion, 2}}) {
        reward.add_currencytype(type);
        reward.add_currencyvalue(value);
        reward.add_currencynum(count);
    }
    row.initRewardViewBy(reward, kEvent, nullptr);
}

// The coins' digits and the count on the potions' icon.
std::size_t rewardParts(CCBRewardCell& row) {
    return countOf<engine::LabelAtlas>(*row.getRewardNode()) + labelsReading(row, "X2");
}

// The newest notice of the notice table on its page, as the activity popup hands it its own copy of the table.
void noticeTable() { PostMessageDataMgr::instance().loadFromFile(); }

void newestNotice(CCBPopupActivityLayer& page) {
    page.setPostMessage(&PostMessageDataMgr::instance().getAllPostMessage().front());
}

std::size_t noticeShown(CCBPopupActivityLayer& page) {
    return page.getPicture()->getTexture() != engine::TextureCache::instance().addImage(kNoticeStandIn);
}

// --- friends and chat ------------------------------------------------------------------------------------------

// The first row of the comparison of the player's knight with another player's.
void knightsComparedFirstRow(CCBCellCompareBut& row) {
    const PlayerInfoMgr* roster = PlayerInfoMgr::instance();
    row.refreshNodeByObject(
        CCBPopupFriendCompare::getCompareData(roster->getPlayerInfo(kKnight), roster->getOtherPlayerInfo(kKnight))
            .front());
}

std::size_t bothValues(CCBCellCompareBut& row) {
    return !row.getLeft()->getString().empty() + !row.getRight()->getString().empty();
}

// A friend of the friends window.
void brisaAFriend(CCBCellFriendBut& row) {
    pb::PbPlayerInfos brisa;
    player(brisa, kOther, "Brisa");
    row.refreshNodeByObject(*FriendData::initWith(&brisa));
}

std::size_t friendNamed(CCBCellFriendBut& row) { return labelsReading(row, "Brisa"); }

// Another player's line in the world channel, in its bubble on the left.
void brisasLine(CCBChatMsg& bubble) {
    UserData::instance()->setPlayerId(kSelf);
    auto line = engine::make<ChatData>();
    line->senderId = kOther;
    line->senderName = "Brisa";
    line->senderCharacterId = kWanderer;
    line->gender = 0;
    line->text = "Well met";
    line->channel = ChatData::kWorld;
    bubble.setIsLeft(true, static_cast<int>(CCBPopupChatMain::kListWidth));
    bubble.setChatMsg(line.get());
}

std::size_t lineWritten(CCBChatMsg& bubble) { return bubble.getRichLabel() != nullptr; }

// The add-friend form as the tutorial's step opens it, the name of the tutorial's friend filled in.
void theTutorialsFriend(CCBPopupFriendAdd& form) { form.setTextByGuide(); }

std::size_t nameFilledIn(CCBPopupFriendAdd& form) { return !form.getEditBox()->getText().empty(); }

// --- the union -------------------------------------------------------------------------------------------------

pb::PbPlayerUnion owlsLedByRowan() {
    pb::PbPlayerUnion owls;
    owls.set_unionid(7);
    owls.set_unionname("Owls");
    owls.set_level(2);
    owls.set_membernum(2);
    owls.set_mxmembernum(20);
    player(*owls.mutable_bangzhu(), kSelf, "Rowan");
    player(*owls.add_bangzhong(), kOther, "Brisa");
    return owls;
}

engine::Ref<ServerPlayerInfo> brisa() {
    pb::PbPlayerInfos info;
    player(info, kOther, "Brisa");
    return engine::make<ServerPlayerInfo>(&info);
}

// A member of the player's union on its members' tab.
void brisaAMember(CCBMemberCell& row) {
    const pb::PbPlayerUnion owls = owlsLedByRowan();
    row.initByMember(brisa().get(), engine::make<UnionData>(&owls).get());
}

// Her name, level, role and contribution.
std::size_t memberTexts(CCBMemberCell& row) {
    std::size_t texts = 0;
    for (int label = 1; label <= 4; ++label)
        texts += row.getLabel(label)->isVisible() && !row.getLabel(label)->getString().empty();
    return texts;
}

// A member among those the warehouse may give to.
void brisaToGiveTo(CCBMemberHead& head) { CCBPopupUnionMember::showMember(head, *brisa()); }

std::size_t headTexts(CCBMemberHead& head) { return labelsReading(head, "Brisa") + labelsReading(head, "LV:10"); }

// A union of the list of unions, one the player has not asked to join. The row reads the page's entry as long as it
// shows, so the entry is kept for the process.
void owlsListed(CCBUnionListCell& row) {
    static const pb::PbPlayerUnion owls = owlsLedByRowan();
    row.refreshBy(&owls, 0);
}

// Its name, leader and members.
std::size_t unionTexts(CCBUnionListCell& row) {
    return labelsReading(row, "Owls") + labelsReading(row, "Rowan") + labelsReading(row, "2/20");
}

// Five potions in the union's warehouse.
void fivePotionsInStore(CCBItemButton& slot) {
    engine::Ref<Item> potions = Item::createItem(kPotion, 1);
    potions->count = 5;
    slot.initWithParent(nullptr, potions.get(), false);
}

std::size_t storedCount(CCBItemButton& slot) { return labelsReading(slot, "5"); }

// The worship tower's first storey, the one the union stands on now.
void firstStorey(CCBTower& storey) { storey.initWithIndex(1, CCBPopupUnionWorshipTower::ROOM_CURRENT, nullptr); }

// Its level and its button.
std::size_t storeyShown(CCBTower& storey) {
    const engine::Label* level = storey.getLevelLabel();
    return (level->isVisible() && !level->getString().empty()) + storey.getButton()->isVisible();
}

// A room of the training house's first door, held by another member.
void roomHeldByBrisa(CCBTrainingRoom& room) {
    constexpr int kFirstDoor = 1;
    pb::PbUnionTrainingRoom held;
    held.set_roomtype(kFirstDoor);
    held.set_roomid(101);
    player(*held.mutable_playerinfos(), kOther, "Brisa");
    held.set_trainingtime(60);
    room.initWithParent(nullptr, kFirstDoor);
    room.addMemberView(engine::make<TrainingRoom>(held).get());
}

std::size_t occupantShown(CCBTrainingRoom& room) { return labelsReading(room, "Brisa") + labelsReading(room, "LV:10"); }

}  // namespace

std::vector<FilledScreen> itemRowScreens() {
    return {
        filledAndCounted<CCBBagHead>(knightsHead, headLevel, 1, twoHeroes),
        filledAndCounted<CCBDragItem>(potionsInASlot, potionsCounted, 1),
        filledAndCounted<CCBEquipItemIcon>(bladeWorn, bladeShown, 2),
        filledAndCounted<CCBCellItemMenu>(potionInTheSmithsShop, offerTexts<CCBCellItemMenu>, 2),
        filledAndCounted<CCBItemIcon>(potionInTheMysteryShop, offerTexts<CCBItemIcon>, 2),
        filledAndCounted<CCBHpMpBar>(halfHealth, barsShortened, 2),
        filled<CCBCleanPointBatchPage, engine::TableViewCell, kFirstGroupRows>(firstBatchPage, twoHeroes),
        filledAndCounted<CCBDragPetCardView>(slimeInTheBag, slimesLevel, 1),
        filledAndCounted<CCBDragSkill>(firstTeamSkill, skillLevel, 1),
        filledAndCounted<CCBPubSection>(archerOffered, cardStars, kArchersStars, twoHeroes),
        filledAndCounted<CCBFragmentCard>(firstGroupsCard, cardSections, 2, luckyBoxes),
        filledAndCounted<CCBFragmentSection>(coinBoxSection, sectionPrice, 1, luckyBoxes),
        filledAndCounted<CCBRewardCell>(coinsAndPotionsToClaim, rewardParts, 2),
        filledAndCounted<CCBPopupActivityLayer>(newestNotice, noticeShown, 1, noticeTable),
        filledAndCounted<CCBCellCompareBut>(knightsComparedFirstRow, bothValues, 2, othersTwoCharacters),
        filledAndCounted<CCBCellFriendBut>(brisaAFriend, friendNamed, 1),
        filledAndCounted<CCBChatMsg>(brisasLine, lineWritten, 1),
        filledAndCounted<CCBPopupFriendAdd>(theTutorialsFriend, nameFilledIn, 1),
        filledAndCounted<CCBMemberCell>(brisaAMember, memberTexts, 4),
        filledAndCounted<CCBMemberHead>(brisaToGiveTo, headTexts, 2),
        filledAndCounted<CCBUnionListCell>(owlsListed, unionTexts, 3),
        filledAndCounted<CCBItemButton>(fivePotionsInStore, storedCount, 1),
        filledAndCounted<CCBTower>(firstStorey, storeyShown, 2),
        filledAndCounted<CCBTrainingRoom>(roomHeldByBrisa, occupantShown, 2),
        bare<CCBPopupChangeUnionDesc>("a form: it hands the typed description to its owner"),
        bare<CCBPopupContribute>("a form: it hands the typed amounts to its delegate"),
        bare<CCBPopupChatButton>("keeps its message for the press and shows nothing of it"),
        bare<CCBPopupEquipExchangeView>("lays out its own texts only; its buttons do nothing"),
    };
}

}  // namespace catalogfixtures
