#pragma once

#include "battle/attack/AttObj.h"

// The invisible spawner behind a boss's ultra attack: once released it rains a volley of meteors on the battlefield
// every half second for as long as the battle lasts. It never ends by itself; the attack manager's clean-up ends it.
class WBAttObj : public AttObj {
public:
    static constexpr float kVolleyInterval = 0.5f;
    // A volley holds 5f + 2 to 5f + 7 meteors, f the map width in whole screens of 960.
    static constexpr int kScreenWidth = 960;
    static constexpr int kVolleyBase = 2, kVolleySpan = 6, kVolleyPerScreen = 5;
    static constexpr int kLaunchTop = 20, kLaunchBottom = 100;
    static constexpr int kAngleRight = -45, kAngleLeft = 225;
    static constexpr int kMeteorMinSpeed = 400, kMeteorMaxSpeed = 600;

    // Null without a boss.
    static engine::Ref<WBAttObj> createWithModel(Model* boss);

    void initSprite(const AttProp& prop) override;
    void updateObj(float dt) override;
    bool checkActive() override { return true; }
    int doEnd() override { return ATT_STATE_END; }
    void stop() { running_ = false; }
    // Makes one meteor; nothing without a boss or a boss target.
    void createSubAttObj();

    // The meteor's attack property, with the speed given.
    static AttProp meteorProp(int speed);
    float getVolleyTimer() const { return volleyTimer_; }

protected:
    WBAttObj() = default;

private:
    void fireVolley();

    float volleyTimer_ = kVolleyInterval;
    bool running_ = false;
};
