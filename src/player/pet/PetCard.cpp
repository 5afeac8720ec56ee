/*
 * Builds a pet card by joining a server message with the monster row its id points to, then works
 * out experience from the pet tables. The experience methods use the rarity and star that initWith
 * stored, so initWith comes first. Star effects sit in one flat list, which the queries filter by
 * type or by star count.
 */
#include "player/pet/PetCard.h"

#include <algorithm>

#include "app/text/Language.h"
#include "core/Log.h"
#include "data/item/ItemSetMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/pet/PetCardDataMgr.h"
#include "protocol/BagProto.pb.h"
#include "protocol/ProtoCodec.h"

// Meant for a fresh card: effects are appended to the list, and a failed lookup leaves rarity,
// level, star and the rest at their earlier values.
bool PetCard::initWith(const pb::PbPetCard& card) {
    mID = card.monsterid();
    mCharacterId = -1;
    // Kept whatever the monster: the id is what every pet request names, and -1 would read as "take off".
    mSeqId = card.seqid();
    const MonsterData* monster = MonsterDataMgr::instance().getMonster(mID);
    if (monster == nullptr) {
        engine::log("init pet card error monster data is nil, ID = %d", mID);
        return false;
    }
    mName = monster->mName;
    mRarity = monster->mRarity;
    mPicture = monster->mAniId;
    mType = monster->mPetKind;
    mLevel = card.level();
    mStar = card.star();
    mExp = card.exp();
    for (const pb::PbPetStarEffect& effect : card.petstareffect())
        mStarEffects.push_back({effect.starnum(), effect.effecttype(), 0});
    return true;
}

int PetCard::calculatePetMaxExp(int level) const {
    return PetCardDataMgr::instance().getPetExpByLevel(level, mStar, mRarity);
}

int PetCard::calculatePetExp() const {
    const MonsterData* monster = MonsterDataMgr::instance().getMonster(mID);
    if (monster == nullptr) {
        engine::log("calculatePetMaxMax: monster is nil! mID = %d", mID);
        return -1;
    }
    const PetCardDataMgr& pets = PetCardDataMgr::instance();
    const PetCardRarityData* rarity = pets.getPetCardRarityData(mRarity);
    if (rarity == nullptr) {
        engine::log("calculatePetMaxMax: rarity is nil! mRarity = %d", mRarity);
        return -1;
    }
    // The rarity row holds star values for counts 1 to 6 only.
    if (mStar < 1 || mStar > kMaxStars) {
        // Must come before the array access below, where star 1 reads index 0 and star 6 reads
        // index 5.
        engine::log("calculatePetMaxMax: mStar error! mStar = %d", mStar);
        return -1;
    }
    const int r = monster->mPetExpValue;
    // This value and maxLevel feed only the debug line; the formula is given the star count
    // itself.
    const int s = rarity->mStar[static_cast<std::size_t>(mStar - 1)];
    const int maxLevel = pets.getPetCarMaxLevelByRarity(mRarity, mStar);
    // An evaluation without a result becomes -1, the same answer as for a missing row.
    const int exp = pets.evaluateCardExp(mRarity, mStar, r, mLevel).value_or(-1);
    engine::logDebug("calculatePetExp (r=%d s=%d num=%d level=%d maxlevel=%d) ->%d", r, s, mStar, mLevel, maxLevel,
                     exp);
    return exp;
}

// Ignores star counts, so an effect that belongs to a higher star than the card has also matches.
bool PetCard::hasMatchingEff(int type) const {
    return std::any_of(mStarEffects.begin(), mStarEffects.end(),
                       [type](const PetStarEffice& effect) { return effect.effectType == type; });
}

std::vector<PetStarEffice> PetCard::getSarEffice(int star) const {
    std::vector<PetStarEffice> effects;
    std::copy_if(mStarEffects.begin(), mStarEffects.end(), std::back_inserter(effects),
                 [star](const PetStarEffice& effect) { return effect.starNum == star; });
    return effects;
}

std::string PetCard::propertyName(int type) {
    return Language::instance()->text("PLAYER_BUFFER_" + std::to_string(type), "");
}

std::string PetCard::propertyValueText(int type, float value) { return ItemSetMgr::getTypeValueText(type, value); }
