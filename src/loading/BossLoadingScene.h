#pragma once

#include "app/scene/BaseScene.h"
#include "core/Ref.h"

class CCBLoading;

namespace google::protobuf {
class MessageLite;
}  // namespace google::protobuf

// What the loading scenes of the two boss towns share: one step a frame under the loading bar, steps that wait for
// a server reply, the boss city's map, the town scene at the end, and the way back to the normal town at the last
// city when a reply is refused, does not parse or the city file is missing (a refusal shows the server's message).
class BossLoadingScene : public BaseScene {
public:
    ~BossLoadingScene() override;
    bool init() override;
    void update(float dt) override;
    void actionDidExecute(Action* action) override;
    void handleAction(Action*) {}

    // Runs the current step; returns the loading bar's percentage.
    virtual int doLoadingLogic() = 0;
    void nextStep() {
        ++step_;
        waiting_ = false;
    }
    int getStep() const { return step_; }
    bool isWaiting() const { return waiting_; }

protected:
    // The town becomes a boss town of that type at once; the town scene follows once step lastStep has run.
    BossLoadingScene(int villageType, int lastStep);

    // Replaces this scene with the town scene; the world boss places its figures first.
    virtual void enterTown();
    // Whether a reply is this scene's to handle: not after the scene is replaced, and not after a failed
    // authentication, which has already sent the player to the title. Runs the replies every scene shares.
    bool takesReply(pb::Result* result);
    void backToTown(const pb::Result* refused);
    // The reply's payload into message; one that does not parse is logged and takes the player back to town.
    bool readPayload(const pb::Result& result, google::protobuf::MessageLite& message);
    // A reconnect dropped the request the loading waits for, whose reply then never comes: back to town.
    void onReconnected() override;

    bool waiting_ = false;
    int step_ = 0;

private:
    int lastStep_;
    engine::Ref<CCBLoading> loadingView_;
};
