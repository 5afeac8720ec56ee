#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "battle/world/SectionRecords.h"
#include "core/Geometry.h"
#include "core/Ref.h"
#include "protocol/FightProto.pb.h"
#include "protocol/UserProto.pb.h"

class Model;

// The wave spawner of a chapter fight. At the start of a sub-chapter it copies the sub-chapter's spawn channels and
// counts what each will bring; then, once per frame, it starts each channel after its delay, brings the channel's
// rounds on one after the other (the next as soon as every unit of the last is gone), places each monster at the
// born point its round's key names, counts the deaths per channel and asks the world to judge the fight when a
// channel has no round left. It also runs the time limit, makes the follower NPCs of the fight, and keeps the
// fight's three reserve characters.
//
// Every monster moves the monster counter on twice, once when it is made and once for its place in the round, so
// monster-drop indexes run 0, 2, 4: the server's drop lists are indexed that way. The counters run over the whole
// fight; only the result scene zeroes them. Made on first use and kept until the process ends, past the world whose
// units it holds.
class ChapterObjMgr {
public:
    using FightInfo = com::zelno::veltrane::kr5::protocol::FightInfo;
    using CharacterStatus = com::zelno::veltrane::kr5::protocol::CharacterStatus;
    using PbFollowInfo = com::zelno::veltrane::kr5::protocol::PbFollowInfo;

    // Born points of the dynamic keys.
    enum BornKind : int { kBetweenTeam = 1, kLeftOfTeam = 2, kRightOfTeam = 3 };
    // The sub-chapter kind whose time-out is a win.
    static constexpr int kSurviveType = 4;
    static constexpr int kTeamSlots = 3;
    // Keys of the born-point table: team places from 1, follower places from 4, monster places from 11.
    static constexpr int kPlayerKeyBase = 1;
    static constexpr int kFollowerSlotBase = 3;
    static constexpr int kMonsterKeyBase = 11;
    // Followers are found by npc type + 100.
    static constexpr int kFollowerIdBase = 100;
    // The dynamic born points keep this far inside the visible area.
    static constexpr float kBornMargin = 100.0f;

    struct Reserve {
        int job = -1;
        bool used = false;
    };

    static ChapterObjMgr& instance();

    // --- set-up and per frame -----------------------------------------------------------------------------------
    void initSubChapter();
    void initPreRoundMonster();
    void initNPC();
    void addNPC();
    void update(float dt);
    void nextRoundMonster(RoundChannelData* channel);

    // --- rounds and monsters -----------------------------------------------------------------------------------
    std::vector<CommonData> getRoundMonster(int roundId) const;
    std::map<int, int> calculateMosntersInChannel(const RoundChannelData& channel) const;
    engine::Point getDynamicBornPoint(int kind, float range);
    // The born point of a round's key; a numeric key is also written to numericKey.
    engine::Point bornPointOf(const std::string& key, int monsterId, int& numericKey);
    Model* addMonster(int monsterId, engine::Point point, RoundChannelData* channel);
    Model* addMonsterNpc(int npcId, int npcType, engine::Point point);

    // --- born points --------------------------------------------------------------------------------------------
    void addLocation(engine::Point point, int key) { locations_[key] = point; }
    engine::Point getLocation(int key) const;
    engine::Point getPlayerLocation(int n) const { return getLocation(n + kPlayerKeyBase); }
    engine::Point getMonsterLocation(int n) const { return getLocation(n + kMonsterKeyBase); }
    std::map<int, engine::Point> getLocationMap() const { return locations_; }
    void cleanLoactionData() { locations_.clear(); }
    void printAllMonsterBornPoint() const;

    // --- deaths and the judge's data ---------------------------------------------------------------------------
    void peopleDie(engine::Object* object);
    void signDeathNum(RoundChannelData& channel, int monsterId, int n);
    std::vector<RoundChannelData> getAllChannel() const { return channels_; }
    bool isNoMoreEnemy() const;
    int getCurSubChapterType() const { return curSubChapterType_; }
    bool isTimeLimitChapter() const { return isTimeLimit_; }
    bool isLimitChapterGameOver();
    bool isTowerDef() const { return false; }
    float getRemainTime() const { return remainTime_; }
    float getRoundTime() const { return roundTime_; }
    const std::vector<engine::Ref<Model>>& getFollowers() const { return followers_; }
    int getMonsterCounter() const { return monsterCounter_; }
    int getRoundCounter() const { return roundCounter_; }

    // --- the fight reply: followers and reserves ---------------------------------------------------------------
    void prepareNpc(const FightInfo* fightInfo);
    void parseReserve(const CharacterStatus* status);
    // The assistance slots' use is not settled: taking a fight's characters does nothing yet.
    void initAssistance(const CharacterStatus*) {}
    // Reserve slot 1 to 3; a slot without a reserve has job -1.
    int getReserveJob(int slot) const;
    bool isReserveUsed(int slot) const;
    void setReserveUsed(int slot, bool used);
    // Puts a character into reserve slot 1 to 3, not yet used; the campaign brings its next team in this way.
    void setReserve(int slot, int job);
    void cleanExchangeData();

    // --- clearing -----------------------------------------------------------------------------------------------
    void reset();
    void cleanAfterSectionComplete();
    void clearAllRoundData();
    // Clears a sub-chapter's born points, channels and followers; called by the world between sub-chapters.
    void clean();

    // Seeds the system generator that places the monsters of key "a", for reproducible runs.
    void seedSystemRandom(uint32_t seed) { systemRandom_.seed(seed); }

private:
    ChapterObjMgr() = default;
    static bool isGone(const Model* unit);
    static bool isTownBoss(int monsterId);
    // The chapter guide of a running battle tutorial; 0 outside one.
    static int tutorialGuide();
    // Which tutorial monster (1 to 3) a numeric born key makes under a guide; 0 for none.
    static int guideMonsterSlot(int guide, int numericKey);
    void handToGuide(Model* unit, int numericKey, engine::Point point);
    // Uniform in [0, 1): 32 random bits over 2^32.
    double systemUniform();

    int curSubChapterType_ = 0;
    float roundTime_ = 0;
    float remainTime_ = 0;
    bool isTimeLimit_ = false;
    std::map<int, engine::Point> locations_;
    std::vector<engine::Ref<Model>> followers_;
    std::vector<RoundChannelData> channels_;
    int monsterCounter_ = 0;
    int roundCounter_ = 0;
    std::vector<PbFollowInfo> preparedFollowers_;
    std::array<Reserve, kTeamSlots> reserves_{};
    // The two assistance slots; nothing fills them yet.
    bool assistanceCleared1_ = false;
    bool assistanceCleared2_ = false;
    std::mt19937 systemRandom_;
};
