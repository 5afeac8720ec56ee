/*
 * Lists the game's screens so that they can be gone through or looked up by path and opened
 * without naming their classes. The list is built on the first call of all and shared by every
 * later one; find searches that same list. Nearly every entry comes straight from the screenEntry
 * template, while the bag has its own opener that fills it with made-up goods.
 */
#include "ccb/ScreenCatalog.h"

#include "ccb/activity/CCBPopupActivityView.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/bag/CCBPopupBag.h"
#include "ccb/bag/CCBPopupOpenBoxAnimation.h"
#include "ccb/bag/CCBPopupSmashEggs.h"
#include "ccb/battle/CCBBattleGuest.h"
#include "ccb/battle/CCBBattleInfoView.h"
#include "ccb/battle/CCBBattleMapPoint.h"
#include "ccb/battle/CCBBattleMapView.h"
#include "ccb/battle/CCBBattleSelectButton.h"
#include "ccb/battle/CCBBattleView.h"
#include "ccb/battle/CCBFullScreenTip.h"
#include "ccb/battle/CCBPopupBattleRewardView.h"
#include "ccb/battle/CCBPopupBattleRoomView.h"
#include "ccb/battle/CCBPopupPasswordInputView.h"
#include "ccb/battle/CCBPopupRoomEnterView.h"
#include "ccb/campaign/CCBCampaignMapPoint.h"
#include "ccb/campaign/CCBCampaignMapView.h"
#include "ccb/campaign/CCBCampaignMonsterIcon.h"
#include "ccb/campaign/CCBPopupCampaignInfoView.h"
#include "ccb/chapter/CCBChapterButton.h"
#include "ccb/chapter/CCBPopupChapterInfo.h"
#include "ccb/chapter/CCBPopupFastBattle.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/chat/CCBChatFriendIcon.h"
#include "ccb/chat/CCBChatMsg.h"
#include "ccb/chat/CCBChatText.h"
#include "ccb/chat/CCBPopupChatButton.h"
#include "ccb/chat/CCBPopupChatMain.h"
#include "ccb/common/CCBGuideDialog.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/debug/CCBDebug.h"
#include "ccb/equip/CCBDragItem.h"
#include "ccb/equip/CCBEquipItemIcon.h"
#include "ccb/equip/CCBPopupChangeEquipAni.h"
#include "ccb/equip/CCBPopupEquip.h"
#include "ccb/equip/CCBPopupEquipExchangeView.h"
#include "ccb/equip/CCBPopupFindItem.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "ccb/equip/CCBPopupRefiningBag.h"
#include "ccb/equip/CCBPopupUseGem.h"
#include "ccb/equip/CCBRefiningEquip.h"
#include "ccb/equip/CCBUpdateEquip.h"
#include "ccb/equip/CCBUpgradeEquip.h"
#include "ccb/friend/CCBCellCompareIcon.h"
#include "ccb/friend/CCBPopupFriend.h"
#include "ccb/friend/CCBPopupFriendAdd.h"
#include "ccb/friend/CCBPopupFriendCompare.h"
#include "ccb/friend/CCBPopupFriendGive.h"
#include "ccb/friend/CCBPopupFriendInfo.h"
#include "ccb/friend/CCBTableCompareBut.h"
#include "ccb/friend/CCBTableFriendBut.h"
#include "ccb/game/CCBAssistantView.h"
#include "ccb/game/CCBDropBox.h"
#include "ccb/game/CCBDropBoxRewardView.h"
#include "ccb/game/CCBDropBoxView.h"
#include "ccb/game/CCBFightTip.h"
#include "ccb/game/CCBGameHpBar.h"
#include "ccb/game/CCBGamePlayerIcon.h"
#include "ccb/game/CCBGameStatView.h"
#include "ccb/game/CCBGameView.h"
#include "ccb/game/CCBMonsterLoc.h"
#include "ccb/game/CCBOpeningStoryView.h"
#include "ccb/game/CCBPlayerLoc.h"
#include "ccb/game/CCBTeamSkillIcon.h"
#include "ccb/loading/CCBLoading.h"
#include "ccb/loading/CCBPopupLoadingLayer.h"
#include "ccb/login/CCBLoginView.h"
#include "ccb/login/CCBPopupPasswordChangeView.h"
#include "ccb/login/CCBPopupRegisterView.h"
#include "ccb/lucky/CCBCharacterFragmentCard.h"
#include "ccb/lucky/CCBFragmentCard.h"
#include "ccb/lucky/CCBFragmentGetView.h"
#include "ccb/lucky/CCBFragmentSection.h"
#include "ccb/miniGame/CCBBoxAnimation.h"
#include "ccb/miniGame/CCBCatAnimation.h"
#include "ccb/miniGame/CCBPopupCheckInView.h"
#include "ccb/miniGame/CCBRewardCatView.h"
#include "ccb/pet/CCBDragPetCardView.h"
#include "ccb/pet/CCBPetBagView.h"
#include "ccb/pet/CCBPetCardView.h"
#include "ccb/pet/CCBPopupEquipPetView.h"
#include "ccb/pet/CCBPopupMergePetAniView.h"
#include "ccb/pet/CCBPopupMergePetView.h"
#include "ccb/pet/CCBPopupSacrificePetAni.h"
#include "ccb/pet/CCBPopupSacrificePetView.h"
#include "ccb/pet/CCBPopupUseItemView.h"
#include "ccb/player/CCBCharacterGrade.h"
#include "ccb/player/CCBCharacterProperty.h"
#include "ccb/player/CCBPopupCleanPointBatch.h"
#include "ccb/player/CCBPopupCleanPointSingle.h"
#include "ccb/player/CCBPopupPlayerView.h"
#include "ccb/player/CCBPropertyView.h"
#include "ccb/pub/CCBPopupChangeLeader.h"
#include "ccb/pub/CCBPopupEquipChangingShow.h"
#include "ccb/pub/CCBPopupPubView.h"
#include "ccb/pub/CCBPopupTatterView.h"
#include "ccb/pub/CCBPopupUnlockAnimation.h"
#include "ccb/pub/CCBPubSection.h"
#include "ccb/pvp/CCBPVPPlayer.h"
#include "ccb/pvp/CCBPVPResult.h"
#include "ccb/pvp/CCBPVPView.h"
#include "ccb/pvp/CCBPopupPVPMain.h"
#include "ccb/resUpdate/CCBResUpdate.h"
#include "ccb/runnings/CCBRunnings.h"
#include "ccb/selectPlayer/CCBHpMpBar.h"
#include "ccb/selectPlayer/CCBPopupCharacterInfo.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/setting/CCBPopupSettingView.h"
#include "ccb/shop/CCBCellItemMenu.h"
#include "ccb/shop/CCBItemIcon.h"
#include "ccb/shop/CCBPopupMysteryShop.h"
#include "ccb/shop/CCBPopupNormalShop.h"
#include "ccb/skill/CCBDragSkill.h"
#include "ccb/skill/CCBPopupHelper.h"
#include "ccb/skill/CCBPopupSkill.h"
#include "ccb/skill/CCBPopupSupportSkillUpdate.h"
#include "ccb/skill/CCBSkillPoint.h"
#include "ccb/skill/CCBSupportSkill.h"
#include "ccb/skill/CCBTeamSkill.h"
#include "ccb/stat/CCBStatItem.h"
#include "ccb/stat/CCBStatNum.h"
#include "ccb/stat/CCBStatPlayer.h"
#include "ccb/stat/CCBStatView.h"
#include "ccb/test/CCBBaseTest.h"
#include "ccb/test/CCBCellMenu.h"
#include "ccb/test/CCBMainTest.h"
#include "ccb/test/CCBPopupArtResTest.h"
#include "ccb/test/CCBPopupGameSpriteTest.h"
#include "ccb/test/CCBPopupTest1.h"
#include "ccb/test/CCBTest1.h"
#include "ccb/test/CCBTest2.h"
#include "ccb/tips/CCBPopupAchievementRewardView.h"
#include "ccb/tips/CCBPopupDailyReward.h"
#include "ccb/tips/CCBPopupDailyTipsView.h"
#include "ccb/tips/CCBRankCell.h"
#include "ccb/tips/CCBRewardCell.h"
#include "ccb/title/CCBPopupGameBulletinView.h"
#include "ccb/title/CCBPopupPlacardView.h"
#include "ccb/title/CCBRegisterUser.h"
#include "ccb/title/CCBServerBtn.h"
#include "ccb/title/CCBServerList.h"
#include "ccb/title/CCBTitle.h"
#include "ccb/union/CCBItemButton.h"
#include "ccb/union/CCBMemberCell.h"
#include "ccb/union/CCBMemberHead.h"
#include "ccb/union/CCBPopupChangeUnionDesc.h"
#include "ccb/union/CCBPopupContribute.h"
#include "ccb/union/CCBPopupInfoView.h"
#include "ccb/union/CCBPopupInput.h"
#include "ccb/union/CCBPopupInputNumber.h"
#include "ccb/union/CCBPopupMultipleChoice.h"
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
#include "ccb/village/CCBCityNameBG.h"
#include "ccb/village/CCBLeftVillageView.h"
#include "ccb/village/CCBMissionCell.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBMissionDialogInputView.h"
#include "ccb/village/CCBMissionList.h"
#include "ccb/village/CCBPopupAlchemyView.h"
#include "ccb/village/CCBPopupPowerChargeView.h"
#include "ccb/village/CCBPopupUserInfo.h"
#include "ccb/village/CCBPopupWorldBossNotiView.h"
#include "ccb/village/CCBTeamIcon.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/CCBWorldBossGold.h"
#include "ccb/village/CCBWorldBossHpBar.h"
#include "ccb/village/CCBWorldBossTops.h"
#include "ccb/village/CCBWorldBossTopsExt.h"
#include "ccb/village/CCBWorldMapFrame.h"
#include "ccb/vip/CCBVipView.h"
#include "player/item/Bag.h"
#include "player/item/Item.h"
#include "ui/scroll/CCBPopupPageControlButton.h"
#include "ui/view/CCBPopupCoverView.h"
#include "ui/view/CCBPopupUILoadingView.h"

namespace {

// The bag opens as a full bag of seven pages shows it, every slot taken. Its goods are made here rather than read from
// the item tables, so that the bag is full wherever the catalogue is opened.
ScreenEntry fullBagEntry() {
    // Starts from the bag's ordinary entry and replaces just its opener, so the path and whatever
    // else the template sets stay the same and find reaches this entry as it would the plain one.
    ScreenEntry entry = screenEntry<CCBPopupBag>();
    // Nothing is captured and nothing is built until the entry is opened. Each opening makes a new
    // bag, so changes made in one do not show in the next. The return type is worked out from the
    // return statements, which must therefore all give exactly the same type.
    entry.open = [] {
        engine::Ref<CCBPopupBag> bag = CCBPopupBag::createView();
        // An empty reference of the base type tells the caller that no view came up. A bare
        // nullptr would have another type than the last return, and the lambda would not compile.
        if (!bag) return engine::Ref<CCBBase>();
        // Feeds both the number of slots and the page count below, so the two cannot drift apart.
        constexpr int kPages = 7;
        // The goods repeat in this order through the bag: slots 0 to 6 take one each and slot 7
        // starts again with 7001. Entries may be added or taken out freely, since the loop uses
        // the array's own length, but the array must not be empty, as the remainder would then
        // divide by zero.
        constexpr int kGoods[] = {7001, 7101, 3011, 1001, 180090, 8001, 2001};
        // A reference and not a copy: the goods have to go into the popup's own bag to be seen.
        Bag& goods = bag->getBag();
        // Set before the loop, which takes its end from this value. Seven pages of slots are laid
        // out and each of them is filled.
        goods.size = kPages * Bag::kSlotsPerPage;
        goods.pageCount = kPages;
        for (int slot = 0; slot < goods.size; ++slot) {
            // Each slot gets an item of its own, because the frame differs from slot to slot; one
            // shared item would show the last values everywhere.
            auto item = engine::make<Item>();
            // The icon takes the same number as the item. Slot 9 gives 9 % 7 = 2 and so 3011 for
            // both.
            item->itemId = item->iconId = kGoods[static_cast<std::size_t>(slot) % std::size(kGoods)];
            // Runs through 1, 2, 3, 4 and round again: slot 5 gives 1 + 1 = 2. The quality never
            // becomes 0.
            item->frameQuality = 1 + slot % 4;
            // The last argument runs through 1, 2 and 3, so slot 5 gets 1 + 2 = 3. The cycles of 7
            // goods, 4 qualities and 3 values have no common factor, so the same combination
            // returns after 7 * 4 * 3 = 84 slots and neighbouring slots differ. The local
            // reference to the item ends with each pass.
            goods.addItemToSlot(slot, item.get(), 1 + slot % 3);
        }
        // Called after the size, the page count and the goods are in place, so the views are added
        // for a bag that is already full.
        bag->addBagItemView();
        // Converted by hand to the base type, to match the empty reference returned above.
        return engine::Ref<CCBBase>(bag);
    };
    return entry;
}

}  // namespace

// Hands out the one shared list by reference. It is const and never grows after it is built, so
// references and pointers to its entries stay good for as long as the program runs normally; find
// relies on this.
const std::vector<ScreenEntry>& ScreenCatalog::all() {
    // A local static is built on the first call, once, even if several threads arrive together,
    // and does not depend on the order in which other globals are set up. The vector copies its
    // entries from the braces, so ScreenEntry has to be copyable. A new screen needs its header
    // above and a line here, or find will not know it. Some classes, such as CCBCellMenuSmall,
    // come from a header named after another class. The bag stands here through fullBagEntry
    // alone; a plain entry placed before it would be found first under the same path.
    static const std::vector<ScreenEntry> entries = {
        screenEntry<CCBPopupConfirmView>(),
        screenEntry<CCBPopupSelectChapter>(),
        screenEntry<CCBCampaignMapView>(),
        screenEntry<CCBCampaignMapPoint>(),
        screenEntry<CCBCampaignMonsterIcon>(),
        screenEntry<CCBPopupCampaignInfoView>(),
        screenEntry<CCBChapterButton>(),
        screenEntry<CCBPopupChapterInfo>(),
        screenEntry<CCBPopupFastBattle>(),
        screenEntry<CCBGuideDialog>(),
        screenEntry<CCBPopupCoverView>(),
        screenEntry<CCBLoading>(),
        screenEntry<CCBPopupLoadingLayer>(),
        screenEntry<CCBPopupUILoadingView>(),
        screenEntry<CCBPopupPageControlButton>(),
        screenEntry<CCBLoginView>(),
        screenEntry<CCBPopupRegisterView>(),
        screenEntry<CCBPopupPasswordChangeView>(),
        screenEntry<CCBPopupGameBulletinView>(),
        screenEntry<CCBPopupPlacardView>(),
        screenEntry<CCBRegisterUser>(),
        screenEntry<CCBServerBtn>(),
        screenEntry<CCBServerList>(),
        screenEntry<CCBResUpdate>(),
        screenEntry<CCBTitle>(),
        screenEntry<CCBVillage>(),
        screenEntry<CCBLeftVillageView>(),
        screenEntry<CCBMissionCell>(),
        screenEntry<CCBMissionDialog>(),
        screenEntry<CCBMissionDialogInputView>(),
        screenEntry<CCBMissionList>(),
        screenEntry<CCBVillageButtonView>(),
        screenEntry<CCBTeamIcon>(),
        screenEntry<CCBChatText>(),
        screenEntry<CCBPopupChatMain>(),
        screenEntry<CCBChatMsg>(),
        screenEntry<CCBChatFriendIcon>(),
        screenEntry<CCBPopupChatButton>(),
        screenEntry<CCBPopupFriend>(),
        screenEntry<CCBCellFriendBut>(),
        screenEntry<CCBPopupFriendInfo>(),
        screenEntry<CCBPopupFriendCompare>(),
        screenEntry<CCBCellCompareBut>(),
        screenEntry<CCBCellCompareIcon>(),
        screenEntry<CCBPopupFriendGive>(),
        screenEntry<CCBPopupFriendAdd>(),
        screenEntry<CCBCityNameBG>(),
        screenEntry<CCBWorldMapFrame>(),
        screenEntry<CCBWorldBossGold>(),
        screenEntry<CCBWorldBossHpBar>(),
        screenEntry<CCBWorldBossTops>(),
        screenEntry<CCBWorldBossTopsExt>(),
        screenEntry<CCBPopupWorldBossNotiView>(),
        screenEntry<CCBPopupPVPMain>(),
        screenEntry<CCBPVPView>(),
        screenEntry<CCBPVPPlayer>(),
        screenEntry<CCBPVPResult>(),
        screenEntry<CCBBattleMapView>(),
        screenEntry<CCBBattleMapPoint>(),
        screenEntry<CCBBattleSelectButton>(),
        screenEntry<CCBBattleInfoView>(),
        screenEntry<CCBBattleView>(),
        screenEntry<CCBPopupBattleRoomView>(),
        screenEntry<CCBBattleGuest>(),
        screenEntry<CCBPopupPasswordInputView>(),
        screenEntry<CCBPopupRoomEnterView>(),
        screenEntry<CCBPopupBattleRewardView>(),
        screenEntry<CCBFullScreenTip>(),
        screenEntry<CCBGameView>(),
        screenEntry<CCBMonsterLoc>(),
        screenEntry<CCBPlayerLoc>(),
        screenEntry<CCBFightTip>(),
        screenEntry<CCBOpeningStoryView>(),
        screenEntry<CCBGameStatView>(),
        screenEntry<CCBGamePlayerIcon>(),
        screenEntry<CCBGameHpBar>(),
        screenEntry<CCBTeamSkillIcon>(),
        screenEntry<CCBDropBoxView>(),
        screenEntry<CCBDropBox>(),
        screenEntry<CCBDropBoxRewardView>(),
        screenEntry<CCBStatView>(),
        screenEntry<CCBStatItem>(),
        screenEntry<CCBStatNum>(),
        screenEntry<CCBStatPlayer>(),
        screenEntry<CCBAssistantView>(),
        screenEntry<CCBHpMpBar>(),
        screenEntry<CCBBagHead>(),
        screenEntry<CCBDragItem>(),
        screenEntry<CCBPopupItemInfo>(),
        fullBagEntry(),
        screenEntry<CCBRefiningEquip>(),
        screenEntry<CCBPopupRefiningBag>(),
        screenEntry<CCBPopupUseGem>(),
        screenEntry<CCBEquipItemIcon>(),
        screenEntry<CCBPopupEquip>(),
        screenEntry<CCBPopupChangeEquipAni>(),
        screenEntry<CCBPopupEquipExchangeView>(),
        screenEntry<CCBPopupFindItem>(),
        screenEntry<CCBPopupCharacterInfo>(),
        screenEntry<CCBPopupSelectPlayer>(),
        screenEntry<CCBPopupCheckInView>(),
        screenEntry<CCBRewardCatView>(),
        screenEntry<CCBCatAnimation>(),
        screenEntry<CCBBoxAnimation>(),
        screenEntry<CCBFragmentGetView>(),
        screenEntry<CCBFragmentCard>(),
        screenEntry<CCBFragmentSection>(),
        screenEntry<CCBCharacterFragmentCard>(),
        screenEntry<CCBPopupUnlockAnimation>(),
        screenEntry<CCBPopupPubView>(),
        screenEntry<CCBPopupSkill>(),
        screenEntry<CCBSkillPoint>(),
        screenEntry<CCBTeamSkill>(),
        screenEntry<CCBSupportSkill>(),
        screenEntry<CCBDragSkill>(),
        screenEntry<CCBPopupSupportSkillUpdate>(),
        screenEntry<CCBPopupHelper>(),
        screenEntry<CCBPubSection>(),
        screenEntry<CCBPopupTatterView>(),
        screenEntry<CCBPopupChangeLeader>(),
        screenEntry<CCBPopupEquipChangingShow>(),
        screenEntry<CCBPetCardView>(),
        screenEntry<CCBDragPetCardView>(),
        screenEntry<CCBPetBagView>(),
        screenEntry<CCBPopupEquipPetView>(),
        screenEntry<CCBPopupUseItemView>(),
        screenEntry<CCBPopupMergePetView>(),
        screenEntry<CCBPopupMergePetAniView>(),
        screenEntry<CCBPopupSacrificePetView>(),
        screenEntry<CCBPopupSacrificePetAni>(),
        screenEntry<CCBPopupSmashEggs>(),
        screenEntry<CCBPopupOpenBoxAnimation>(),
        screenEntry<CCBRunnings>(),
        screenEntry<CCBPopupDailyReward>(),
        screenEntry<CCBRewardCell>(),
        screenEntry<CCBPopupAchievementRewardView>(),
        screenEntry<CCBPopupDailyTipsView>(),
        screenEntry<CCBRankCell>(),
        screenEntry<CCBPopupActivityView>(),
        screenEntry<CCBPopupActivityLayer>(),
        screenEntry<CCBVipView>(),
        screenEntry<CCBPopupAlchemyView>(),
        screenEntry<CCBPopupPowerChargeView>(),
        screenEntry<CCBPopupSettingView>(),
        screenEntry<CCBPopupUserInfo>(),
        screenEntry<CCBPopupMysteryShop>(),
        screenEntry<CCBItemIcon>(),
        screenEntry<CCBPopupNormalShop>(),
        screenEntry<CCBCellItemMenu>(),
        screenEntry<CCBMainTest>(),
        screenEntry<CCBBaseTest>(),
        screenEntry<CCBCellMenu>(),
        screenEntry<CCBCellMenuSmall>(),
        screenEntry<CCBDebug>(),
        screenEntry<CCBUpdateEquip>(),
        screenEntry<CCBUpgradeEquip>(),
        screenEntry<CCBPopupPlayerView>(),
        screenEntry<CCBPropertyView>(),
        screenEntry<CCBCharacterProperty>(),
        screenEntry<CCBPopupCleanPointSingle>(),
        screenEntry<CCBPopupCleanPointBatch>(),
        screenEntry<CCBCleanPointBatchPage>(),
        screenEntry<CCBCharacterGrade>(),
        screenEntry<CCBPopupUnionView>(),
        screenEntry<CCBMemberCell>(),
        screenEntry<CCBMemberHead>(),
        screenEntry<CCBPopupMultipleChoice>(),
        screenEntry<CCBPopupChangeUnionDesc>(),
        screenEntry<CCBPopupContribute>(),
        screenEntry<CCBPopupInfoView>(),
        screenEntry<CCBPopupUnionList>(),
        screenEntry<CCBUnionListCell>(),
        screenEntry<CCBPopupInput>(),
        screenEntry<CCBPopupUnionWarehouse>(),
        screenEntry<CCBItemButton>(),
        screenEntry<CCBPopupInputNumber>(),
        screenEntry<CCBPopupUnionMember>(),
        screenEntry<CCBPopupUnionCheckIn>(),
        screenEntry<CCBPopupUnionWorshipTower>(),
        screenEntry<CCBTower>(),
        screenEntry<CCBPopupUnionTrainingHouse>(),
        screenEntry<CCBTrainingRoom>(),
        screenEntry<CCBPopupTest1>(),
        screenEntry<CCBTest1>(),
        screenEntry<CCBTest2>(),
        screenEntry<CCBPopupArtResTest>(),
        screenEntry<CCBPopupGameSpriteTest>(),
    };
    // The caller gets the list itself, not a copy, and should keep it by reference too; copying it
    // would copy every entry and its opener.
    return entries;
}

// Looks a screen up by its exact path, with upper and lower case told apart and no trimming or
// partial match. It walks the list from the front, so if two entries had the same path the earlier
// one would win. The first use builds the list through all.
const ScreenEntry* ScreenCatalog::find(const std::string& path) {
    // The loop variable has to stay a reference. With a copy, the address returned below would
    // point to a local that is gone once the function ends.
    for (const ScreenEntry& entry : all()) {
        // The pointer leads into the shared list, so the caller may keep it but must not delete
        // it.
        if (entry.path == path) return &entry;
    }
    // An unknown path is an ordinary result and is not logged, so callers have to test for null
    // before they use the entry.
    return nullptr;
}
