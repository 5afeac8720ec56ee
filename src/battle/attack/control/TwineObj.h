#pragma once

#include <vector>

#include "battle/attack/AttObj.h"
#include "core/Ref.h"

// Binds its owner's target in place: it grabs (plays its first animation once), holds for its duration (loops the
// second) and releases (plays the third once), moving with the target and keeping it twined every frame.
//
// The twine follows the owner's current target, which may change while it lives; it remembers every unit it bound
// and frees each of them on release and when it ends, so no unit stays bound for good.
class TwineObj : public AttObj {
public:
    enum TWINE_STATE : int { TWINE_GRAB = 0, TWINE_HOLD = 1, TWINE_RELEASE = 2 };
    static constexpr int kGrabAnimation = 0, kHoldAnimation = 1, kReleaseAnimation = 2;

    static engine::Ref<TwineObj> create();
    ~TwineObj() override;

    void update(float dt) override;
    void updateObj(float dt) override;
    bool checkActive() override;

    int getTwineState() const { return twineState_; }

protected:
    TwineObj() = default;

private:
    void stepState(float dt);
    void matchAnimation();
    bool showsLastFrame() const;
    void freeAll();

    int twineState_ = TWINE_GRAB;
    std::vector<engine::Ref<Model>> bound_;
};
