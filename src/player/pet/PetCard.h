#pragma once

#include <string>
#include <vector>

#include "core/Object.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbPetCard;
}  // namespace com::zelno::veltrane::kr5::protocol

// One star effect of a pet card: from this star count on, the card adds to the property of that type.
struct PetStarEffice {
    int starNum = 0;
    int effectType = 0;
    int reserved = 0;
};

// A pet card as the server sends it, joined with its monster's row: rarity, type, picture and name. Every number is
// -1 until known; a card whose monster has no row keeps them so and is still kept by its holder.
class PetCard : public engine::Object {
public:
    static constexpr int kBossType = 6;
    static constexpr int kMaxStars = 6;

    // False, with a log line, when the monster has no row.
    bool initWith(const com::zelno::veltrane::kr5::protocol::PbPetCard& card);

    // The experience the card needs at that level; -1 when the level table has no row for it.
    int calculatePetMaxExp(int level) const;
    // The experience the card yields when sacrificed, by its rarity's formula; -1 when a row is missing or the star
    // count lies outside 1 to 6.
    int calculatePetExp() const;
    bool hasMatchingEff(int type) const;
    bool isBoss() const { return mType == kBossType; }
    // The effects of exactly that star count, in list order.
    std::vector<PetStarEffice> getSarEffice(int star) const;

    virtual bool getIsPlayerCard() const { return mIsPlayerCard; }
    virtual void setIsPlayerCard(bool isPlayerCard) { mIsPlayerCard = isPlayerCard; }
    virtual int getJobId() const { return mJobId; }
    virtual void setJobId(int jobId) { mJobId = jobId; }
    virtual bool getIsPerfectCard() const { return mIsPerfectCard; }
    virtual void setIsPerfectCard(bool isPerfectCard) { mIsPerfectCard = isPerfectCard; }

    // The localised name of a property type ("PLAYER_BUFFER_<type>").
    static std::string propertyName(int type);
    // A property's value as its type shows it; empty for a type that shows none.
    static std::string propertyValueText(int type, float value);

    int mCharacterId = -1;
    int mSlot = -1;
    int mID = -1;
    int mRarity = -1;
    int mLevel = -1;
    int mType = -1;
    int mStar = -1;
    int mExp = -1;
    int mPicture = -1;
    int mSeqId = -1;
    std::string mName;
    std::vector<PetStarEffice> mStarEffects;

private:
    bool mIsPlayerCard = false;
    int mJobId = -1;
    bool mIsPerfectCard = false;
};
