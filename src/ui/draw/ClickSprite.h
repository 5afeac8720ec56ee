#pragma once

#include <cstdint>

#include "core/Geometry.h"
#include "core/Object.h"
#include "core/Ref.h"
#include "ui/sprite/Sprite.h"

// The touch feedback of the battle map and the town: a looping sprite effect where the player touched, one of two
// depending on whether the touched place can be walked to, stopped when the walk is over. The owning view calls
// update() and draw() every frame.
class ClickSprite : public engine::Object {
public:
    enum OpenGLDrawMode : int32_t { kWithoutCamera = 0, kWithCamera = 1 };
    enum StopOption : int32_t { kStopNow = 0, kStopLater = 1 };
    static constexpr const char* kFirstEffect = "eff_32000.spr";
    static constexpr const char* kSecondEffect = "eff_32020.spr";
    static constexpr int kEffectAnimation = 0;
    static constexpr float kStopDelaySeconds = 1.0f;

    static engine::Ref<ClickSprite> create();
    virtual bool init();
    virtual void update(float dt);
    virtual void draw();
    virtual int getDrawMode() const { return drawMode_; }
    virtual void setDrawMode(int mode) { drawMode_ = mode; }

    // Plays the first effect when the flag is set, else the second, looping from its first frame at the point.
    void playClickSprite(const engine::Point& point, bool flag);
    // Later (option 1) stops whatever effect is current a second from now; any other option stops it at once.
    void stopClickSpriteWithOption(int option);
    void stopSprite();

    bool isPlaying() const { return playing_; }
    Sprite* getCurrentSprite() const { return current_; }

private:
    Sprite* current_ = nullptr;  // one of the two below
    engine::Ref<Sprite> first_;
    engine::Ref<Sprite> second_;
    bool playing_ = false;
    int drawMode_ = kWithCamera;
};
