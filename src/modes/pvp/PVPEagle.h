#pragma once

#include <string>

#include "battle/unit/Eagle.h"
#include "core/Ref.h"
#include "modes/pvp/PVPModel.h"

// The eagle a replay unit of job 6 brings along. It plays that unit's extra attack: it jumps beside the defender,
// stays hidden while its attack object flies, and returns where it started once the object has ended. Its blows
// count as its rider's, so the step's HP loss is delivered once whichever of the two strikes first.
//
// The rider is held weakly: she owns the eagle.
class PVPEagle : public PVPModel {
public:
    static constexpr int kEagleId = 1000;
    static constexpr int kEagleMonsterId = 99999;
    static constexpr const char* kEagleName = "Eagle";
    static constexpr float kBehindX = 50.0f, kAboveY = 100.0f;
    static constexpr float kBesideDefender = 120.0f;
    static constexpr float kRestAfterAttack = 1.0f;

    // Null when the sprite file cannot be loaded.
    static engine::Ref<PVPEagle> initWithSprID(const std::string& file);

    void update(float dt) override;
    void draw() override;
    void setPosition(float x, float y) override;
    using PVPModel::setPosition;
    void requestRelease() override;
    bool canFly() const override { return true; }
    void doAttack(float dt) override;
    void attObjDidInActive(AttObj* obj) override;
    void drawHPBar() override {}
    void initPVPAttack() override {}

    void startAttack(int kind);
    engine::Point getEagleBattlePosition() const;
    void resetEaglePosiont();
    void setFollower(PVPModel* follower);
    PVPModel* getFollower() const { return follower_.get(); }
    void setEagleAttProp1(int attackId);
    void setEagleAttProp2(int attackId);
    void setCurAttProp(int attackId);
    void changeEagleState(int state);
    void changeEagleAni(int ani);
    void handleState(float dt);
    int getFaceDir() const;
    void changeFace(int dir);
    void updateFace();
    // True when the sprite's frame index went backwards since the last call.
    bool isAnimationDone();
    int getEagleState() const { return eagleState_; }
    bool isHidden() const { return hidden_; }
    float getRestTimer() const { return restTimer_; }

    // Flight, which the replay does not use.
    void fly(float dt);
    engine::Point getVelocity(const engine::Point& point, float factor) const;
    void setFlyVelocity(const engine::Point& v) { velocity_ = v; }
    void setFlyTarget(const engine::Point& p) { flyTarget_ = p; }

private:
    PVPEagle() = default;

    engine::Weak<PVPModel> follower_;
    int eagleAni_ = EAGLE_ANI_NONE;
    int eagleState_ = EAGLE_STATE_HOVER;
    engine::Point followPoint_;
    engine::Point rememberedPoint_;
    engine::Point flyTarget_;
    AttProp attack1_, attack2_;
    bool hidden_ = false;
    float restTimer_ = 0;
    int lastAnimationFrame_ = -1;
};
