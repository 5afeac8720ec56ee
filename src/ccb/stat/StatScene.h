#pragma once

#include <string>

#include "app/scene/BaseScene.h"
#include "core/Ref.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtoCodec.h"

class CCBStatView;

// The scene after a fight: it plays the result music, uploads the fight's result in the form its battle mode asks
// for, clears the battle's per-fight state and shows the result view, which the server's reply fills. The view's
// close button leaves for the scene the battle mode belongs to.
//
// Whatever the reply, the player can leave: a failed reply shows the close button at once, and so does a
// successful one without content. Modes whose fights have no scene of their own to go back to (4 and 5) leave for
// the town.
class StatScene : public BaseScene {
public:
    static constexpr int kResultMusic = 1003;
    static constexpr int kStatusWon = 1;
    static constexpr int kStatusEscaped = -1;
    static constexpr int kStatusLost = -2;

    // Battle modes whose result or way back differ from the chapter fight's.
    enum BattleMode {
        kModeChapter = 1,
        kModeRetBattle = 3,
        kModeFour = 4,
        kModeTransportRobbery = 5,
        kModeUndeadTower = 6,
        kModeCampaign = 8,
    };

    // The upload a fight ends with.
    enum class Upload { kNormal, kCampaign, kTransportRobbery, kUndeadTower, kNone, kWorldBoss, kSingleBoss };

    static engine::Ref<StatScene> create();
    StatScene();
    ~StatScene() override;

    void onEnter() override;
    void actionDidExecute(Action* action) override;
    void handleResponse(pb::Result* result) override;
    void networkDidResponseError(int code);

    // The fight status uploaded for the world's end state: 2 lost, 3 escaped, anything else won.
    static int fightStatus(int endState);
    static Upload uploadFor(int battleMode);
    static std::string getBattleDataString();
    // The upload of a normal, campaign, transport robbery or undead tower fight; the final fight-random draw is
    // made first where the mode asks for one.
    static pb::FightResult buildFightResult(Upload upload, int status, int sectionId);
    void uploadAnalytics(bool won);
    // The campaign upload's part: the current record of every changed character and the campaign team.
    static void addCampaignRecords(pb::FightResult& result);

    CCBStatView* getStatView() const { return statView_; }

protected:
    // A reconnect drops the upload's request with the old connection, so its reply never comes: the close button
    // shows, so that the player is not held on an empty result.
    void onReconnected() override;

private:
    void initScene();
    void upload(int status, int sectionId);
    void cleanGameData();
    void onFightResult(pb::Result& result);
    void onFightNotice(pb::Result& result);
    void onBossResult(pb::Result& result, bool singleBoss);
    void onCampaignShow(pb::Result& result);
    void leave();
    CCBStatView* viewForReply();

    engine::Ref<CCBStatView> statView_;
    bool uploadUnanswered_ = false;
};
