#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/unit/ModelSprite.h"
#include "ccb/ScreenCatalogFill.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/bag/CCBPopupOpenBoxAnimation.h"
#include "ccb/bag/CCBPopupSmashEggs.h"
#include "ccb/chat/CCBChatFriendIcon.h"
#include "ccb/chat/CCBChatText.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/equip/CCBPopupChangeEquipAni.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "ccb/equip/CCBPopupRefiningBag.h"
#include "ccb/equip/CCBPopupUseGem.h"
#include "ccb/equip/CCBRefiningEquip.h"
#include "ccb/friend/CCBCellCompareIcon.h"
#include "ccb/friend/CCBPopupFriendCompare.h"
#include "ccb/friend/CCBPopupFriendGive.h"
#include "ccb/friend/CCBPopupFriendInfo.h"
#include "ccb/friend/CCBTableCompareIcon.h"
#include "ccb/lucky/CCBCharacterFragmentCard.h"
#include "ccb/lucky/CCBFragmentCard.h"
#include "ccb/lucky/CCBFragmentGetView.h"
#include "ccb/pet/CCBPetCardView.h"
#include "ccb/pet/CCBPopupMergePetAniView.h"
#include "ccb/pet/CCBPopupSacrificePetAni.h"
#include "ccb/pet/CCBPopupUseItemView.h"
#include "ccb/player/CCBCharacterProperty.h"
#include "ccb/player/CCBPopupCleanPointBatch.h"
#include "ccb/player/CCBPopupCleanPointSingle.h"
#include "ccb/player/CharacterValues.h"
#include "ccb/pvp/CCBPVPPlayer.h"
#include "ccb/pvp/CCBPVPResult.h"
#include "ccb/pvp/CCBPVPView.h"
#include "ccb/pvp/CCBPopupPVPMain.h"
#include "ccb/setting/CCBPopupSettingView.h"
#include "ccb/shop/CCBCellItemMenu.h"
#include "ccb/shop/CCBItemIcon.h"
#include "ccb/shop/CCBPopupMysteryShop.h"
#include "ccb/shop/CCBPopupNormalShop.h"
#include "ccb/shop/ShopGoods.h"
#include "ccb/skill/CCBDragSkill.h"
#include "ccb/skill/CCBPopupHelper.h"
#include "ccb/skill/CCBPopupSkill.h"
#include "ccb/skill/CCBPopupSupportSkillUpdate.h"
#include "ccb/skill/CCBSkillPoint.h"
#include "ccb/skill/CCBSupportSkill.h"
#include "ccb/tips/CCBPopupAchievementRewardView.h"
#include "ccb/tips/CCBRankCell.h"
#include "data/skill/AssistantSkillDataMgr.h"
#include "modes/arena/ArenaMgr.h"
#include "modes/pvp/PVPMgr.h"
#include "player/PlayerInfoBuffer.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/chat/ChatData.h"
#include "player/chat/FriendData.h"
#include "player/item/EquipUpgradeData.h"
#include "player/item/Item.h"
#include "player/pet/PetCard.h"
#include "player/skill/SkillStatus.h"
#include "protocol/BagProto.pb.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ShopProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "widget/Button.h"
#include "widget/Slider.h"
#include "widget/TableView.h"

namespace catalogfixtures {

namespace {

// The knight's grade in the character table, each a star of his card.
constexpr std::size_t kKnightsStars = 2;
// Besides the shared ids: the rogue, what refining makes of the knight's blade, the refining stone, and the two gems
// that raise a refining's chance.
constexpr int kRogue = 5;
constexpr int kFinerBlade = 3012;
constexpr int kStone = 7301;
constexpr int kLuckGem = 7201;
constexpr int kFortuneGem = 7202;
// A normal shop of the town and the mystery shop, as the server names them; the mystery shop's three fixed offers
// beside what it sells.
constexpr int kSmithsShop = 1;
constexpr int kMysteryShop = -1;
constexpr std::size_t kFixedOffers = 3;
// The rows of the re-roll page's tables beside the first group's: every re-rollable value, and the
// batch re-roll's two pages of results.
constexpr std::size_t kRerollRows = 17;
constexpr std::size_t kBatchPages = 2;
// The settings: music, sound and the other players the town shows.
constexpr std::size_t kSettings = 3;
// The labels of a ranking's entry.
constexpr int kRankLabels = 5;
// The knight's second skill, and the state of a skill learnt and raised.
constexpr int kKnightsSecondSkill = 2012;
constexpr int kRaised = 3;

// --- the arena -------------------------------------------------------------------------------------------------

// The arena's status as the town has it when it opens the arena: two opponents above the player, the first of them
// the top of the ranking, and one fight won against him.
void twoOpponents() {
    UserData::instance()->setPlayerId(kSelf);
    ArenaMgr::instance()->clean();
    PlayerInfoBuffer::instance()->clean();
    pb::PbPvpStatus status;
    for (int id : {kOther, kOther + 1}) {
        pb::PbPlayerInfos info;
        player(info, id, "Rival " + std::to_string(id));
        PlayerInfoBuffer::instance()->addPlayerInfo(&info);
        pb::ObjData* entry = status.add_playerids();
        entry->set_id(id);
        entry->set_index(id - kOther + 1);
    }
    status.add_toprankplayerids(kOther);
    status.set_ranknum(3);
    status.set_challengecount(5);
    status.set_rewardgettime(3600);
    status.set_rewardgetcoins(500);
    status.set_rewardgetfaith(20);
    pb::PbPvpLog* fight = status.add_playerpvplog();
    fight->set_playera(kSelf);
    fight->set_playerb(kOther);
    fight->set_win(true);
    fight->set_ranka(3);
    fight->set_rankb(1);
    fight->set_changestatus(false);
    ArenaMgr::instance()->parseFormData(&status);
}

void arenaShown(CCBPopupPVPMain& arena) { arena.refreshView(); }

// A challenge's reply as the town has it when it opens the replay: the player's knight against a rival's rogue,
// before the first blow.
void knightAgainstRogue() {
    UserData::instance()->setPlayerId(kSelf);
    pb::PbPvpResult result;
    result.set_coin(300);
    result.set_faith(10);
    pb::PbPvpBattle& battle = *result.mutable_pvpbattle();
    player(*battle.mutable_playera(), kSelf, "Rowan");
    player(*battle.mutable_playerb(), kOther, "Brisa");
    battle.set_playerpcvaluea(1240);
    battle.set_playerpcvalueb(1180);
    for (auto [side, job] :
         {std::pair{battle.mutable_charactervaluea(), kKnight}, std::pair{battle.mutable_charactervalueb(), kRogue}}) {
        pb::PbCharacterValue* unit = side->Add();
        unit->set_characterid(job);
        unit->set_hp(400);
        unit->set_position(1);
        unit->set_level(7);
    }
    result.mutable_pvplog()->set_playera(kSelf);
    result.mutable_pvplog()->set_playerb(kOther);
    result.mutable_pvplog()->set_win(true);
    PVPMgr::instance()->parseFormData(&result);
}

void replayShown(CCBPVPView& replay) { replay.refreshView(); }

std::size_t opponentRows(CCBPopupPVPMain& arena) { return static_cast<std::size_t>(arena.shownRows()); }

// --- refining --------------------------------------------------------------------------------------------------

// The knight's refining options as the server lists them: the blade becomes the finer blade for two of the three
// stones in the bag, and both gems are in stock.
engine::Ref<EquQualityUpgradeList> knightsRefining() {
    pb::PbEquQualityUpgradeList message;
    message.set_characterid(kKnight);
    pb::PbEquQualityUpgrade* option = message.add_data();
    option->set_itemid(kKnightBlade);
    option->set_becomeitemid(kFinerBlade);
    option->set_becomeitemlevel(1);
    option->set_requiredsize(2);
    option->set_rate(60);
    option->set_nowitem(kStone);
    for (int slot : {8, 9, 10}) {
        pb::ObjData* stone = option->add_destroyitem();
        stone->set_id(kStone);
        stone->set_index(slot);
        stone->set_num(1);
        stone->set_level(1);
    }
    for (auto [gem, count, slot] : {std::tuple{kLuckGem, 3, 5}, std::tuple{kFortuneGem, 2, 6}}) {
        pb::ObjData* stock = message.add_addvalue();
        stock->set_id(gem);
        stock->set_num(count);
        stock->set_index(slot);
    }
    auto list = engine::make<EquQualityUpgradeList>();
    list->initWith(&message);
    return list;
}

void bladeToRefine(CCBRefiningEquip& page) {
    engine::Ref<EquQualityUpgradeList> options = knightsRefining();
    page.addEquQualityUpgradeData(options.get());
    page.loadItemRefiningData(knightsBladeHeld(), kKnight);
}

// The attribute rows of the page that show a value now and after.
std::size_t refinedRows(CCBRefiningEquip& page) {
    std::size_t rows = 0;
    for (int first : {4, 7}) rows += page.getLabel(first)->isVisible() && !page.getLabel(first)->getString().empty();
    return rows;
}

// The material bag over the page, on the option's three stones.
void threeStones(CCBPopupRefiningBag& bag) {
    engine::Ref<EquQualityUpgradeList> options = knightsRefining();
    const EquQualityUpgrade* option = options->getEquQualityData(kKnightBlade);
    bag.initWithItemList(option->materials, nullptr, option->requiredSize, nullptr);
}

// The gem choice over the page, on the two gems in stock, none chosen yet.
void twoGemsInStock(CCBPopupUseGem& gems) {
    engine::Ref<EquQualityUpgradeList> options = knightsRefining();
    auto none = engine::make<UseItemData>();
    none->itemId = CCBPopupUseGem::kNoGem;
    gems.initWithArray(options->gems, none.get(), options->getEquQualityData(kKnightBlade)->rate);
}

std::size_t gemKindsShown(CCBPopupUseGem& gems) {
    std::size_t shown = 0;
    for (int button : {1, 2}) shown += gems.getButton(button)->getChildByTag(CCBPopupUseGem::kIconTag) != nullptr;
    return shown;
}

// --- items -----------------------------------------------------------------------------------------------------

// The blade's information from the bag: wear it or close.
void bladeFromTheBag(CCBPopupItemInfo& info) {
    engine::Ref<Item> blade = Item::createItem(kKnightBlade, 1);
    info.initWithItem(blade.get(), {CCBPopupItemInfo::kButtonEquip, CCBPopupItemInfo::kButtonClose}, {533, 320}, "",
                      false, true, nullptr, kKnight);
}

std::size_t itemButtons(CCBPopupItemInfo& info) { return info.getButtons().size(); }

// --- shops -----------------------------------------------------------------------------------------------------

// A shop's list as the server sends it: a potion and a cap.
pb::ShopInfo potionAndCap(int shopId) {
    pb::ShopInfo shop;
    shop.set_shopid(shopId);
    shop.set_freshsecond(600);
    int place = 0;
    for (auto [good, price] : {std::pair{kPotion, 50}, std::pair{kLeatherCap, 300}}) {
        pb::SellItem* sold = shop.add_sellitem();
        sold->set_idx(place++);
        sold->set_itemid(good);
        sold->set_num(1);
        sold->set_price(price);
        sold->set_currencytype(1);
        sold->set_enable(true);
    }
    return shop;
}

void mysteryStock(CCBPopupMysteryShop& shop) {
    const pb::ShopInfo stock = potionAndCap(kMysteryShop);
    shop.initShopItemView(shopGoodsOf(stock), stock.freshsecond());
}

void smithsStock(CCBPopupNormalShop& shop) {
    shop.initShopItemView(shopGoodsOf(potionAndCap(kSmithsShop)), kSmithsShop);
}

// --- other players ---------------------------------------------------------------------------------------------

// One of another player's characters as the server describes it, the knight with his blade in hand.
pb::PlayerCharacterInfo othersCharacter(int job) {
    pb::PlayerCharacterInfo character;
    character.set_characherid(job);
    character.set_level(12);
    character.set_status(1);
    character.set_exp(50);
    character.set_nextlevelreqexp(400);
    character.set_hp(900);
    character.set_attack(80);
    character.set_defense(40);
    character.set_weaponid(job == kKnight ? kKnightBlade : 0);
    character.set_weaponlevel(1);
    character.set_charactervalue(700);
    return character;
}

void brisasInformation(CCBPopupFriendInfo& info) {
    pb::PbPlayerInfos brisa;
    player(brisa, kOther, "Brisa");
    info.refreshView(&brisa);
}

void comparedWithBrisa(CCBPopupFriendCompare& compare) { compare.refreshView(); }

// The player's coins, gems and gifts of life left, which the gift popup reads as it opens.
constexpr int kCoinsHeld = 4321;
constexpr int kGemsBought = 80;
constexpr int kGemsGiven = 7;
constexpr int kGiftsLeft = 6;

void coinsGemsAndGifts() {
    UserData::Status& status = UserData::instance()->mutableStatus();
    status.coin = kCoinsHeld;
    status.chargeGem = kGemsBought;
    status.giftGem = kGemsGiven;
    status.donateTimesLeft = kGiftsLeft;
}

std::size_t holdingsShown(CCBPopupFriendGive& give) {
    std::size_t shown = 0;
    for (int value : {kCoinsHeld, kGemsBought + kGemsGiven, kGiftsLeft})
        shown += labelsReading(give, std::to_string(value));
    return shown;
}

// --- skills ----------------------------------------------------------------------------------------------------

// The knight's fragments, which raise his support skill, and an open slot that holds no support skill.
constexpr int kKnightFragment = 8001;
constexpr int kEmptySlot = -1;

// The two heroes, and the support skills' table, which the town reads as it loads and the skill window after it.
void twoHeroesWithSupportSkills() {
    static const bool loaded = AssistantSkillDataMgr::instance().loadDataFromFile();
    (void)loaded;
    twoHeroes();
}

// The support skills as the server lists them: the knight's learnt at level 1 and in the first of two open slots,
// the second slot empty and the third locked.
void knightInHisSlot(CCBSupportSkill& page) {
    auto skills = std::make_unique<pb::PbSupportSkillStatus>();
    pb::PbSupportSkill* learnt = skills->add_skillsupportskill();
    learnt->set_characterid(kKnight);
    learnt->set_skilllevel(1);
    skills->add_unlocksupportskill(kKnight);
    skills->add_supportskilllist(kKnight);
    skills->add_supportskilllist(kEmptySlot);
    page.setSupportSkillData(std::move(skills));
}

// The icons in the slots: the knight's and the third slot's lock.
std::size_t slotIcons(CCBSupportSkill& page) {
    std::size_t icons = 0;
    std::function<void(engine::Node&)> walk = [&](engine::Node& node) {
        if (auto* icon = dynamic_cast<CCBDragSkill*>(&node)) icons += icon->isInSlot();
        for (const auto& child : node.getChildren()) walk(*child);
    };
    walk(page);
    return icons;
}

// The knight's support skill at level 1 to raise, with four of his fragments held of the ten it needs.
void knightsSkillToRaise(CCBPopupSupportSkillUpdate& popup) {
    pb::PbSupportSkillUpgrade state;
    state.set_characterid(kKnight);
    state.set_reqnum(10);
    state.set_framenum(4);
    state.set_nowlevel(1);
    state.set_canupgrade(false);
    state.set_useitem(kKnightFragment);
    popup.initSupportSkillView(state);
}

// The fragment's picture, with the count held written on it.
std::size_t fragmentShown(CCBPopupSupportSkillUpdate& popup) { return popup.getCardImage()->getChildren().size(); }

// --- lucky boxes ---------------------------------------------------------------------------------------------

// The sample's four boxes as the server lists them after the screen asked: a free and a coin box, a free and a gem
// box, one card for each pair.
void fourBoxes(CCBFragmentGetView& view) {
    view.initView();
    pb::PbLuckyBoxList list;
    for (auto [id, currency, price] :
         {std::tuple{1, 1, 0}, std::tuple{2, 1, 500}, std::tuple{3, 2, 0}, std::tuple{4, 2, 30}}) {
        pb::PbLuckyBox* box = list.add_luckybox();
        box->set_boxid(id);
        box->set_cdtime(0);
        box->set_currencytype(currency);
        box->set_currencyvalue(price);
        box->set_payflag(price > 0);
    }
    pb::Result shown = reply(pb::CmdTypeLuckyBoxShow, list);
    view.handleNetworkData(&shown);
}

// --- re-rolls ------------------------------------------------------------------------------------------------

void knightsRerollPage(CCBCharacterProperty& page) { page.initWith(nullptr, knightsValues()); }

void singleReroll(CCBPopupCleanPointSingle& popup) {
    popup.initWith(nullptr, knightsValues(), knightsValues(5), kFirstGroup);
}

void batchReroll(CCBPopupCleanPointBatch& popup) {
    popup.initWith(nullptr, knightsValues(), twoRerolls(), kFirstGroup);
}

// --- small popups --------------------------------------------------------------------------------------------

// The gem chooser of the pet merge on two kinds of rubies held.
void twoRubies(CCBPopupUseItemView& chooser) {
    std::vector<engine::Ref<UseItemData>> rubies;
    for (auto [id, count] : {std::pair{7101, 3}, std::pair{7102, 1}}) {
        auto ruby = engine::make<UseItemData>();
        ruby->itemId = ruby->iconId = id;
        ruby->count = count;
        rubies.push_back(ruby);
    }
    chooser.initWithArray(rubies, {533, 320}, nullptr);
}

std::size_t gemsToChoose(CCBPopupUseItemView& chooser) {
    std::size_t shown = 0;
    for (int k = 0; k < CCBPopupUseItemView::kItemButtons; ++k) shown += chooser.getButton(k)->isEnabled();
    return shown;
}

// What an achievement's claim gave: coins and two potions.
void coinsAndPotions(CCBPopupAchievementRewardView& view) {
    pb::PbAchievementList list;
    list.set_rewardcurrency(1);
    list.set_rewardvalue(50);
    list.set_rewarditem(kPotion);
    list.set_rewardquantity(2);
    view.initWith(list);
}

// The pictures on a node, its texts aside.
std::size_t picturesOn(engine::Node& node) {
    std::size_t pictures = 0;
    for (const auto& child : node.getChildren())
        pictures += dynamic_cast<engine::Sprite*>(child.get()) && !dynamic_cast<engine::Label*>(child.get());
    return pictures;
}

std::size_t rewardsShown(CCBPopupAchievementRewardView& view) { return picturesOn(*view.getContentLayer()); }

// A won duel's banner with both of its rewards.
void duelWon(CCBPVPResult& banner) { banner.start(true, "Faith +10", "Coins +300"); }

std::size_t rewardTexts(CCBPVPResult& banner) {
    return !banner.rewardLabel(1)->getString().empty() + !banner.rewardLabel(2)->getString().empty();
}

// --- reveals ---------------------------------------------------------------------------------------------------

// What a pet egg gave: a slime and a wolf, an egg for each.
void twoPetsHatched(CCBPopupSmashEggs& reveal) {
    pb::PbPetCardArray cards;
    int seq = 1;
    for (auto [monster, stars] : {std::pair{kSlime, 1}, std::pair{kWolf, 2}}) {
        pb::PbPetCard* card = cards.add_petcardarray();
        card->set_monsterid(monster);
        card->set_star(stars);
        card->set_level(1);
        card->set_exp(0);
        card->set_seqid(seq++);
    }
    reveal.initWith(&cards);
}

std::size_t eggsShown(CCBPopupSmashEggs& reveal) { return reveal.getEggSprites().size(); }

// What a treasure chest held: two potions and a ruby.
void potionsAndRuby(CCBPopupOpenBoxAnimation& box) { box.initWithItemArray({kPotion, 7101}, {2, 1}, 3); }

std::size_t rewardCards(CCBPopupOpenBoxAnimation& box) { return box.getRewardCards().size(); }

// The knight's new look after an upgrade gave him a helmet.
void knightsNewHelmet(CCBPopupChangeEquipAni& change) {
    const Icon before = ModelSprite::getDefaultIconByJob(kKnight, 0);
    Icon after = before;
    after.helmet = 1300;
    change.initWithIcon(kKnight, before, after);
}

// The model in its old look, and the effect that changes it.
std::size_t lookChanging(CCBPopupChangeEquipAni& change) {
    return (change.getModel() != nullptr) + (change.getEffect() != nullptr);
}

// A slime's card of the given stars, as the pet bag lists it.
engine::Ref<PetCard> slimeCard(int stars, int seq) {
    pb::PbPetCard message;
    message.set_monsterid(kSlime);
    message.set_star(stars);
    message.set_level(1);
    message.set_exp(0);
    message.set_seqid(seq);
    auto card = engine::make<PetCard>();
    card->initWith(message);
    return card;
}

// A merge of two slimes of one star that succeeded, both cards flying together over the result.
void twoSlimesMerged(CCBPopupMergePetAniView& merge) {
    merge.initWith(slimeCard(2, 1).get(), true);
    engine::Ref<CCBPetCardView> a = CCBPetCardView::createView();
    engine::Ref<CCBPetCardView> b = CCBPetCardView::createView();
    a->initWithPetCard(&merge, slimeCard(1, 1).get());
    b->initWithPetCard(&merge, slimeCard(1, 2).get());
    merge.setPetCardView(a.get(), b.get());
}

// A slime fed forty points of experience, a level gained.
void slimeFed(CCBPopupSacrificePetAni& feeding) {
    engine::Ref<PetCard> slime = slimeCard(1, 1);
    engine::Ref<CCBPetCardView> card = CCBPetCardView::createView();
    card->initWithPetCard(&feeding, slime.get());
    feeding.setPetCardView(card.get());
    feeding.initWith(40, slime.get(), 1, 0, 0);
}

// The picture the help screen's file gives its page and background.
constexpr const char* kHelpStandIn = "ccb/ccbResources/skill/skill_slot.png";

// --- the town's strip and settings ----------------------------------------------------------------------------

// Two lines of the world channel as the town receives them.
void twoLinesReceived(CCBChatText& strip) {
    for (const char* sender : {"Brisa", "Tamsin"}) {
        auto line = engine::make<ChatData>();
        line->senderId = kOther;
        line->senderName = sender;
        line->senderCharacterId = kKnight;
        line->text = "Well met";
        line->channel = ChatData::kWorld;
        strip.addChatView(line.get());
    }
}

std::size_t linesShown(CCBChatText& strip) {
    return !strip.getCurrentText().empty() + !strip.getPreviousText().empty();
}

// The help page of the skill window's support skills, on its background.
void supportSkillsHelp(CCBPopupHelper& help) { help.setImageBy(CCBPopupSkill::kSupportHelpPage); }

// The sprites that still show a picture, as the file gives the page and its background one until the page is set.
std::size_t showingPicture(engine::Node& node, const engine::Texture* picture) {
    std::size_t showing = 0;
    if (auto* sprite = dynamic_cast<engine::Sprite*>(&node)) showing += sprite->getTexture() == picture;
    for (const auto& child : node.getChildren()) showing += showingPicture(*child, picture);
    return showing;
}

// The page and its background, each shown in place of the file's stand-in.
std::size_t helpShown(CCBPopupHelper& help) {
    constexpr std::size_t kPictures = 2;
    const engine::Texture* standIn = engine::TextureCache::instance().addImage(kHelpStandIn);
    const std::size_t left = showingPicture(help, standIn);
    return left <= kPictures ? kPictures - left : 0;
}

// --- rows that their screens' fixtures do not show ---------------------------------------------------------------

// A partner of the chat window's private tab.
void brisaToTalkTo(CCBChatFriendIcon& partner) {
    pb::PbPlayerInfos brisa;
    player(brisa, kOther, "Brisa");
    partner.refresViewByFriendData(FriendData::initWith(&brisa).get());
}

std::size_t partnerNamed(CCBChatFriendIcon& partner) { return labelsReading(partner, "Brisa"); }

// The second entry of the daily tips board's ranking of heroes: another player's knight.
void secondOfTheHeroes(CCBRankCell& entry) {
    pb::PbPlayerInfos brisa;
    player(brisa, kOther, "Brisa");
    entry.refreshRankCell(brisa, 1240, 2, kKnight);
}

// Its rank, name, class and combat power.
std::size_t entryTexts(CCBRankCell& entry) {
    std::size_t texts = 0;
    for (int label = 1; label <= kRankLabels; ++label)
        texts += entry.getLabel(label)->isVisible() && !entry.getLabel(label)->getString().empty();
    return texts;
}

// The second node of the knight's skill tree, raised to level 2, as the skill window's reply lists it.
void knightsSecondSkill(CCBSkillPoint& node) {
    auto skill = engine::make<SkillStatus>();
    skill->skillId = kKnightsSecondSkill;
    skill->level = 2;
    skill->status = kRaised;
    node.initWithParent(nullptr, skill.get(), 1);
}

// Its name and its level.
std::size_t skillTexts(CCBSkillPoint& node) {
    std::size_t texts = 0;
    for (const engine::Label* label : {node.getNameLabel(), node.getLevelLabel()})
        texts += label->isVisible() && !label->getString().empty();
    return texts;
}

// Another player's knight of level 12 as a head of the comparison.
void othersKnightsHead(CCBCellCompareIcon& head) { head.refreshNodeByObject({kKnight, 0, 12, false, false}); }

std::size_t headLevel(CCBCellCompareIcon& head) { return labelsReading(head, "LV:12"); }

// The knight's whole card as a draw yields it, with the stars of his grade in the character table.
void knightsCardDrawn(CCBCharacterFragmentCard& card) { card.initWith(kKnight, true); }

std::size_t cardStars(CCBCharacterFragmentCard& card) { return static_cast<std::size_t>(card.visibleStars()); }

// The settings as the HUD opens them, each slider on the saved setting.
void savedSettings(CCBPopupSettingView& settings) { settings.initWith(nullptr); }

}  // namespace

std::vector<FilledScreen> itemScreens() {
    return {
        filledAndCounted<CCBPopupPVPMain>(arenaShown, opponentRows, 2, twoOpponents),
        filled<CCBPopupRefiningBag, CCBDragItem, 3>(threeStones, twoHeroes),
        filledAndCounted<CCBRefiningEquip>(bladeToRefine, refinedRows, 2, twoHeroes),
        filled<CCBPopupFriendInfo, CCBBagHead, 2>(brisasInformation, othersTwoCharacters),
        filledAndCounted<CCBPopupFriendGive>(asLoaded, holdingsShown, 3, coinsGemsAndGifts),
        filledAndCounted<CCBPopupSupportSkillUpdate>(knightsSkillToRaise, fragmentShown, 1, twoHeroesWithSupportSkills),
        filledAndCounted<CCBSupportSkill>(knightInHisSlot, slotIcons, 2, twoHeroesWithSupportSkills),
        filled<CCBPopupMysteryShop, CCBItemIcon, 2 + kFixedOffers>(mysteryStock),
        filled<CCBPopupSettingView, engine::Slider, kSettings>(savedSettings),
        filled<CCBPVPView, CCBPVPPlayer, 2>(replayShown, knightAgainstRogue),
        filled<CCBFragmentGetView, CCBFragmentCard, 2>(fourBoxes),
        filledAndCounted<CCBCharacterFragmentCard>(knightsCardDrawn, cardStars, kKnightsStars),
        filled<CCBCharacterProperty, engine::TableViewCell, kRerollRows>(knightsRerollPage, twoHeroes),
        filledAndCounted<CCBPopupUseGem>(twoGemsInStock, gemKindsShown, 2),
        filled<CCBPopupCleanPointSingle, engine::TableViewCell, kFirstGroupRows>(singleReroll, twoHeroes),
        filledAndCounted<CCBPopupSmashEggs>(twoPetsHatched, eggsShown, 2),
        filledAndCounted<CCBPopupUseItemView>(twoRubies, gemsToChoose, 2),
        filled<CCBPopupFriendCompare, CCBBagHead, 4>(comparedWithBrisa, othersTwoCharacters),
        filled<CCBPopupNormalShop, CCBCellItemMenu, 2>(smithsStock),
        filled<CCBPopupCleanPointBatch, engine::TableViewCell, kBatchPages * kFirstGroupRows>(batchReroll, twoHeroes),
        filledAndCounted<CCBChatFriendIcon>(brisaToTalkTo, partnerNamed, 1),
        filledAndCounted<CCBRankCell>(secondOfTheHeroes, entryTexts, 4),
        filledAndCounted<CCBSkillPoint>(knightsSecondSkill, skillTexts, 2),
        filledAndCounted<CCBPVPResult>(duelWon, rewardTexts, 2),
        filledAndCounted<CCBPopupChangeEquipAni>(knightsNewHelmet, lookChanging, 2, twoHeroes),
        filledAndCounted<CCBPopupHelper>(supportSkillsHelp, helpShown, 2),
        filledAndCounted<CCBChatText>(twoLinesReceived, linesShown, 2),
        filledAndCounted<CCBPopupAchievementRewardView>(coinsAndPotions, rewardsShown, 2),
        filledAndCounted<CCBPopupOpenBoxAnimation>(potionsAndRuby, rewardCards, 2),
        filled<CCBPopupSacrificePetAni, CCBPetCardView, 1>(slimeFed),
        filledAndCounted<CCBCellCompareIcon>(othersKnightsHead, headLevel, 1),
        filled<CCBPopupMergePetAniView, CCBPetCardView, 2>(twoSlimesMerged),
        filledAndCounted<CCBPopupItemInfo>(bladeFromTheBag, itemButtons, 2, twoHeroes),
    };
}

Item* knightsBladeHeld() {
    static const engine::Ref<Item> blade = [] {
        engine::Ref<Item> made = Item::createItem(kKnightBlade, 1);
        made->slot = kWeaponSlot;
        return made;
    }();
    return blade.get();
}

std::size_t labelsReading(engine::Node& node, const std::string& text) {
    std::size_t reading = 0;
    if (auto* label = dynamic_cast<engine::Label*>(&node)) reading += label->getString() == text;
    for (const auto& child : node.getChildren()) reading += labelsReading(*child, text);
    return reading;
}

void othersTwoCharacters() {
    twoHeroes();
    UserData::instance()->setPlayerId(kSelf);
    PlayerInfoMgr::instance()->cleanOtherPlayerInfo();
    for (int job : {kKnight, kWanderer}) {
        const pb::PlayerCharacterInfo character = othersCharacter(job);
        PlayerInfoMgr::instance()->initOtherPlayerInfoBy(&character);
    }
    PlayerInfoMgr::instance()->setOtherPlayerName("Brisa");
    PlayerInfoMgr::instance()->setOtherPlayerGender(0);
}

character::Values knightsValues(int step) {
    pb::PbUpgradeValue values;
    values.set_characterid(kKnight);
    values.set_attackbasic(120 + step);
    values.set_defensebasic(60 + step);
    values.set_hpbasic(900 + step);
    values.set_attackcs(30);
    values.set_defensecs(20);
    values.set_cscoefficient(1.5f);
    values.set_csvalue(10);
    values.set_cs(5 + step);
    values.set_tenacity(4);
    values.set_dodge(3 + step);
    values.set_hit(6);
    values.set_block(2);
    values.set_breakdata(1);
    values.set_blockcoefficient(0.5f);
    values.set_blockvalue(8);
    return character::share(values);
}

character::ValuesList twoRerolls() {
    pb::PbUpgradeValueList results;
    for (int step : {5, -5}) *results.add_upgradevalue() = *knightsValues(step);
    return character::share(results);
}

void forgetItemScreensState() {
    PVPMgr::instance()->clean();
    ArenaMgr::instance()->clean();
    PlayerInfoBuffer::instance()->clean();
    PlayerInfoMgr::instance()->cleanOtherPlayerInfo();
}

}  // namespace catalogfixtures
