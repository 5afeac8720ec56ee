#pragma once

#include "battle/unit/Model.h"

// A companion that follows team member 1: while more than 200 points from it, it walks after it; nearer, it turns
// to its target and fights, or stands. When member 1 is exchanged it follows the newcomer. Npc8 follows without
// ever fighting.
class Npc7 : public Model {
public:
    static constexpr float kFollowDistance = 200.0f;

    static engine::Ref<Npc7> create() { return engine::Ref<Npc7>(new Npc7()); }
    ~Npc7() override;

    void modelAI(float dt) override;
    bool isNpc() const override { return true; }
    // The refresh-player notification: the exchanged member's successor is followed.
    void refreshPlayer(engine::Object* exchange);
    void setFllower(Model* unit) { followed_ = unit; }
    // Follows team member 1.
    void resetFllower();
    void faceTo(const Model* unit);
    void stand();
    void follow(Model* unit);
    bool shouldFollowing() const;

    Model* getFllower() const { return followed_.get(); }

protected:
    Npc7();
    // Nothing to do this frame: dead, held, or just given someone to follow.
    bool skipsFrame();

    engine::Ref<Model> followed_;
};

class Npc8 : public Npc7 {
public:
    static engine::Ref<Npc8> create() { return engine::Ref<Npc8>(new Npc8()); }

    bool canAttack() override { return false; }
    void modelAI(float dt) override;

protected:
    Npc8() = default;
};
