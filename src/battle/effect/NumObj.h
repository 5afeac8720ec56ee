#pragma once

#include "battle/world/GameObj.h"
#include "core/Ref.h"

class Model;

namespace engine {
class Texture;
}

// Which way a damage number jumps: 1 to the left, anything else to the right.
enum NUM_DIR : int { NUM_DIR_RIGHT = 0, NUM_DIR_LEFT = 1 };

// A damage number: it jumps out of its unit with a random speed and falls back under gravity until it meets blocked
// ground (or, over a replay unit, for 1.3 s). Map coordinates, y down. A number that falls below the map without
// meeting ground finishes there instead of living on until the sub-chapter is cleaned.
class NumObj : public GameObj {
public:
    static constexpr float kLife = 1.3f;
    static constexpr int kBossStyle = 4;
    static constexpr const char* kBlockText = "ccb/ccbResources/other/text_blo.png";

    // A number needs no unit. The point (-1, -1) starts it at (unit x - 20, unit y - 40).
    static engine::Ref<NumObj> initWithNumber(int value, Model* unit, engine::Point point, int dir, int kind);
    static engine::Ref<NumObj> initWithNumber(int value, Model* unit, int dir, int kind);
    // The "block" text flying like a number.
    static engine::Ref<NumObj> initWithModel(Model* unit, int dir, engine::Point point);
    ~NumObj() override;

    // The random jump: three uniform draws for the horizontal speed, the vertical speed and the gravity.
    using GameObj::setVelocity;
    virtual void setVelocity();
    // True when the number is finished.
    virtual bool updateObj(float dt);
    virtual engine::Texture* getTex() const;
    virtual void setTex(engine::Texture* texture);
    void draw() override;
    // The quads of draw() queued on the batch renderer and left there for the caller to send: the manager sends a
    // run of plain numbers in one draw call.
    void queueQuads();

    int getNumber() const { return number_; }
    Model* getModel() const { return model_.get(); }
    bool isUseTexture() const { return useTexture_; }
    engine::Point getStartPoint() const { return startPoint_; }
    engine::Point getStartVelocity() const { return startVelocity_; }
    int getNumDir() const { return numDir_; }
    int getKind() const { return kind_; }
    float getLife() const { return life_; }
    // The style of strip the number is drawn with.
    int digitStyle() const;

    // The random source of the jump; a test may seed it.
    static void seedRandom(unsigned seed);

protected:
    NumObj() = default;
    void setUp(int value, Model* unit, engine::Point point, int dir, int kind);
    // Moves by gravity and reports whether it has met the ground (or left the map downwards).
    bool fall(float dt);

    int number_ = 0;
    engine::Ref<Model> model_;
    engine::Ref<engine::Texture> tex_;
    bool useTexture_ = false;
    engine::Point startPoint_;
    int numDir_ = NUM_DIR_RIGHT;
    engine::Point startVelocity_;
    int kind_ = 0;
    float life_ = kLife;
};
