#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <initializer_list>

#include "battle/boss/Boss.h"
#include "battle/boss/BossRandom.h"
#include "battle/unit/UnitFixture.h"

namespace bossfixture {

// Attack n of a test boss has id 100 + n, a frequency of 1 + n seconds and a reach of 500 points.
inline AttProp attack(int n) {
    AttProp p;
    p.mId = 100 + n;
    p.mAttackType = 0;
    p.mAttackFreq = 1.0f + static_cast<float>(n);
    p.mAttackRange = 500;
    return p;
}

// A world of units as in the unit tests, with the bosses' draws scripted. A scripted value v stands for the raw
// value v - 1, so that roll(n) and the weighted pick's r come out as v.
class BossWorld : public unitfixture::UnitWorld {
protected:
    void SetUp() override {
        UnitWorld::SetUp();
        BossRandom::setSource([this] {
            EXPECT_FALSE(draws_.empty()) << "a boss drew more than the test scripted";
            if (draws_.empty()) return 0L;
            const long v = draws_.front();
            draws_.pop_front();
            return v - 1;
        });
    }
    void TearDown() override {
        BossRandom::setSource({});
        UnitWorld::TearDown();
    }
    void script(std::initializer_list<long> values) { draws_.insert(draws_.end(), values); }
    // The attack animation shown plays its three frames and wraps, each step of dt.
    static void finishAnimation(Boss& b, float dt = 0) {
        b.doAttack(dt);
        b.getSprite()->setCurrentFrameIndex(2);
        b.doAttack(dt);
        b.getSprite()->setCurrentFrameIndex(0);
        b.doAttack(dt);
    }
    bool allDrawn() const { return draws_.empty(); }

    // A boss of that class at (x, 300) on the monsters' side, with 1000 HP, a body of three-frame animations and
    // the test attacks; in the world under id 900.
    template <class T>
    engine::Ref<T> boss(float x = 600, int frames = 3) {
        engine::Ref<T> b = T::create();
        b->initWithID(900, OBJ_TYPE_NONE);
        b->setCamp(MODEL_CAMP_MONSTER);
        b->setType(MODEL_TYPE_MONSTER);
        b->property().maxHp = 1000;
        b->setHP(1000);
        b->setPosition(x, 300);
        b->setOnGround(true);
        b->setSprite(unitfixture::body(frames));
        for (int n = 0; n <= b->getSpecialAttackCount(); ++n) b->setAttackPropOf(n, attack(n));
        World::instance()->addModel(b, false);
        return b;
    }

    std::deque<long> draws_;
};

}  // namespace bossfixture
