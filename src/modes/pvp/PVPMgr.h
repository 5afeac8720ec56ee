#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbPvpBattle;
class PbPvpBattleSeq;
class PbPvpLog;
class PbPvpResult;
class PbTrainingRoomResult;
}  // namespace com::zelno::veltrane::kr5::protocol
namespace pb = com::zelno::veltrane::kr5::protocol;

class AttObj;
class FightRules;
class FriendData;
class PVPModel;
class Sprite;

// One step of a replayed duel, as the server sent it: who strikes whom, with which attack kind and reaction, for how
// much HP, whether the target dies, and the group it plays in. The healing and mana kinds carry the amounts for the
// acting side's rows 1 to 3.
struct PvpBattleSeq {
    int attackPlayer = 0;
    int defensePlayer = 0;
    int attackCharacter = 0;
    int defenseCharacter = 0;
    int costHp = 0;
    int attackType = 0;
    int defenseType = 0;
    bool death = false;
    int groupId = 0;
    std::array<int, 3> selfAddsValue{};

    static PvpBattleSeq initWith(const com::zelno::veltrane::kr5::protocol::PbPvpBattleSeq& message);
};

// Replays a duel the server decided: it turns the fight into units and steps, plays the steps group by group at one
// and a half times the game speed, brings a dead unit's reserve in, applies the healing and mana steps and, at the
// end, asks the town to show the result. Nothing is decided here: damage, deaths and the winner come from the server.
//
// A fight has twelve places: side A fights at 1-3 with its reserves at 4-6, side B at 7-9 with reserves at 10-12; a
// reserve stands undrawn on the home point of the fighter it replaces. Main thread only.
class PVPMgr {
public:
    static constexpr float kReplaySpeed = 1.5f;
    static constexpr float kGroupInterval = 0.3f;
    static constexpr const char* kNextCharacter = "PvpBattleNextCharacter";
    static constexpr const char* kStartSprite = "eff_32016.spr";

    static PVPMgr* instance();

    void parseFormData(const com::zelno::veltrane::kr5::protocol::PbPvpResult* result);
    void parseFormDataByTraingRomm(const com::zelno::veltrane::kr5::protocol::PbTrainingRoomResult* result);
    void startBattle();
    void update(float dt);
    void draw();
    void clean();

    PVPModel* getModel(int playerId, int characterId) const;
    PVPModel* getModelByPosition(int position) const;
    PVPModel* getBattlingModel(int position) const;
    static engine::Point getPlayerPosition(int position);
    void addModel(PVPModel* model, int playerId);
    // Objects handed in by the battle engine join the live objects on the next frame.
    void addAttObj(AttObj* obj);
    // Applies the actor's healing or mana amounts to the fighters of its side, row by row.
    void addValueToPVPModel(PVPModel* actor, AttObj* obj);
    void addHpTo(PVPModel* target, PVPModel* actor, int amount, AttObj* obj);
    void addMpTo(PVPModel* target, PVPModel* actor, int amount, AttObj* obj);
    // A unit's death has played out: its reserve comes in.
    void nextModel(PVPModel* dead);
    void handleModelDie(PVPModel* model);
    void removeAttacker();
    // Every unit, by ascending y; equal y keeps the key order.
    std::vector<PVPModel*> getDrawArray() const;
    std::string getPlayerName(int playerId) const;
    std::string getCharaterName(int characterId, int playerId) const;
    std::string getDec(const PvpBattleSeq&) const { return {}; }

    void setWin(const com::zelno::veltrane::kr5::protocol::PbPvpLog* log);
    void initPKPlayerData(const com::zelno::veltrane::kr5::protocol::PbPvpBattle& battle);
    void initStartSprite();
    void initPVPSound(const com::zelno::veltrane::kr5::protocol::PbPvpBattle& battle);
    void updateBattle(float t);
    void updateAttObj(float t);

    // Whether the battle engine's objects belong to a replay now.
    bool isPVPBattle() const { return isPVPMode_; }
    FriendData* getPlayerA() const { return playerA_.get(); }
    void setPlayerA(FriendData* player);
    FriendData* getPlayerB() const { return playerB_.get(); }
    void setPlayerB(FriendData* player);
    Sprite* getStartSpr() const { return startSpr_.get(); }
    void setStartSpr(Sprite* sprite);
    bool getIsPVPMode() const { return isPVPMode_; }
    // Entering the mode hands the world the replay's rules; leaving it hands back the rules it had before.
    void setIsPVPMode(bool on);
    int getCoin() const { return coin_; }
    int getFaith() const { return faith_; }
    bool getIsWin() const { return isWin_; }
    bool isBattleStarted() const { return battleStarted_; }
    bool getBattleFinished() const { return battleFinished_; }
    void setBattleFinished(bool on) { battleFinished_ = on; }
    bool isTrainingRoom() const { return isTrainingRoom_; }
    bool isWaitingNextCharacter() const { return waitNextCharacter_; }
    int getCurGroupId() const { return curGroupId_; }
    int getStepIndex() const { return stepIndex_; }
    const std::vector<PvpBattleSeq>& getSteps() const { return steps_; }
    const std::vector<engine::Ref<PVPModel>>& getAttackers() const { return attackers_; }
    std::size_t liveAttObjCount() const { return attObjs_.size(); }

private:
    PVPMgr() = default;
    static std::string keyOf(int playerId, int characterId);
    void dispatchGroup();
    void applyDeaths();
    // Empties the live objects, telling the eagles whose objects go.
    void dropAttObjs();

    int coin_ = 0;
    int faith_ = 0;
    bool isWin_ = false;
    bool battleStarted_ = false;
    int curGroupId_ = 0;
    int stepIndex_ = 0;
    std::vector<engine::Ref<AttObj>> pendingAttObjs_;
    std::vector<engine::Ref<AttObj>> attObjs_;
    std::vector<engine::Ref<PVPModel>> attackers_;
    int groupStepCount_ = 0;
    float stepTimer_ = 0;
    bool waitNextCharacter_ = false;
    engine::Ref<FriendData> playerA_;
    engine::Ref<FriendData> playerB_;
    std::map<std::string, engine::Ref<PVPModel>> pvpModels_;
    std::vector<PvpBattleSeq> steps_;
    engine::Ref<Sprite> startSpr_;
    bool battleFinished_ = false;
    bool isTrainingRoom_ = false;
    bool isPVPMode_ = false;
    std::shared_ptr<FightRules> outerRules_;
};
