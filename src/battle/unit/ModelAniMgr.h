#pragma once

#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "ui/sprite/SimpleAnimation.h"

// The short texts that rise over units: the power-attack mark at the start of a critical attack, the block and miss
// marks of a hit. The world updates, draws and cleans it with the sub-chapter.
class ModelAniMgr {
public:
    static constexpr const char* kPowerText = "ccb/ccbResources/other/text_vic.png";
    static constexpr const char* kBlockText = "ccb/ccbResources/other/text_blo.png";
    static constexpr const char* kMissText = "ccb/ccbResources/other/text_mis.png";

    static ModelAniMgr& instance();

    void createPowerAttAni(engine::Point p) { createText(kPowerText, p); }
    void createBlockAni(engine::Point p) { createText(kBlockText, p); }
    void createMissAni(engine::Point p) { createText(kMissText, p); }
    // Advances the playing animations and drops the stopped ones.
    void update(float dt);
    void draw();
    void drawAni(SimpleAnimation* animation, engine::Point scale);
    void clean() { animations_.clear(); }
    int getCount() const { return static_cast<int>(animations_.size()); }
    const std::vector<engine::Ref<SimpleAnimation>>& getAnimations() const { return animations_; }

private:
    ModelAniMgr() = default;
    void createText(const char* file, engine::Point p);

    std::vector<engine::Ref<SimpleAnimation>> animations_;
};
