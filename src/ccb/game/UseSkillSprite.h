#pragma once

#include "core/Ref.h"
#include "scene/Layer.h"

class Sprite;

// The skill-ready effect beside a team-skill button and beside the active fighter of a member panel: a burst that
// runs once, then a loop that runs until the effect is stopped. Starting it while it plays changes nothing. The two
// effect players are drawn by this layer itself, not as children.
class UseSkillSprite : public engine::Layer {
public:
    static constexpr const char* kIntroFile = "eff_32003.spr";
    static constexpr const char* kLoopFile = "eff_32004.spr";

    static engine::Ref<UseSkillSprite> create();
    UseSkillSprite();
    ~UseSkillSprite() override;

    void playSkillAttackReadySpr();
    void stopSkillAttackReadySpr();
    // True draws both effects unmirrored, false mirrors them.
    void flipXToLeft(bool left);
    // Advances both effects one sprite step and starts the loop once the burst reached its last frame.
    using engine::Layer::update;
    void update();
    void draw() override;

    bool isReadyPlaying() const { return readyPlaying_; }
    Sprite* getIntroEffect() const { return introEffect_; }
    Sprite* getLoopEffect() const { return loopEffect_; }

private:
    engine::Ref<Sprite> introEffect_;
    engine::Ref<Sprite> loopEffect_;
    bool readyPlaying_ = false;
};
