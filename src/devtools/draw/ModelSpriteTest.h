#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "devtools/BaseTest.h"

class ModelSprite;

// A developer check of equipment swaps on a character body: once loaded, the body is drawn by the scene itself and
// each entry swaps its helmet, armour or weapon for the next part of its kind.
class ModelSpriteTest : public BaseTest {
public:
    static constexpr const char* kSpriteFile = "archer1.spr";
    static constexpr int kHelmet = 1301;
    static constexpr int kArmor = 2301;
    static constexpr int kWeapon = 4301;
    static constexpr int kShield = 0;
    static constexpr engine::Point kPosition{400, 240};

    static const char* getName() { return "ModelSprite"; }
    static engine::Ref<ModelSpriteTest> create() { return createTestScene<ModelSpriteTest>(); }
    ModelSpriteTest();
    ~ModelSpriteTest() override;

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;
    void draw() override;

    void testLoadSprite();
    void testSpriteNextAniIndex();
    void testUpdataIcon();
    void testUpdateWeapon();
    void testUpdateHelmet();
    void testUpdateArmor();
    void testUpdateShield() {}

    ModelSprite* getSprite() const { return sprite_.get(); }

private:
    engine::Ref<ModelSprite> sprite_;
    int weapon_ = 0;
    int helmet_ = 0;
    int armor_ = 0;
};
