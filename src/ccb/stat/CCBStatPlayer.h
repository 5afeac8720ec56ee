#pragma once

#include "core/Ref.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One character's panel of the result screen: head, frame, level and an exp bar that runs from the exp before the
// fight through each level gained (one second a segment) to the exp after it.
class CCBStatPlayer : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"stat", "statPlayer"};
    static constexpr engine::Color3B kGold{255, 239, 121};
    static constexpr engine::Color3B kDarkRed{49, 0, 0};
    static constexpr engine::Color3B kOrange{231, 177, 0};
    static constexpr float kFontSize = 22;
    static constexpr float kStroke = 2;
    static constexpr float kSlideFromX = 1066;
    static constexpr float kSlideSeconds = 0.2f;
    static constexpr const char* kLevelUpTimeline = "levelUpAni";

    static engine::Ref<CCBStatPlayer> createView() { return ::createView<CCBStatPlayer>(); }

    // Fills the panel from the character's record after the fight and the roster's record before it (none: empty).
    void setInfo(const pb::PlayerCharacterInfo& info, int gainedExp);
    void doShowAni();
    void doExpChangeAni();
    void startLevelUpAni();
    void update(float dt) override;

    float getCurrentFraction() const { return current_; }
    float getTargetFraction() const { return target_; }
    int getShownLevel() const { return shownLevel_; }
    int getLevelUpsLeft() const { return levelUps_; }
    bool isAnimating() const { return animating_; }
    engine::Label* getPercentLabel() const { return labelPercent; }
    engine::Label* getLevelLabel() const { return labelLevel; }
    engine::Sprite* getBar() const { return imgBar; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void showBar(float fraction);
    void showPercent(int percent, const engine::Color3B& color);
    void nextSegment();

    engine::Sprite* bg = nullptr;
    engine::Sprite* icon = nullptr;
    engine::Sprite* imgBar = nullptr;
    engine::Sprite* maxImgBar = nullptr;
    engine::Sprite* levelUpSpr = nullptr;
    engine::Sprite* levelUpAni = nullptr;
    engine::Label* expLabel = nullptr;
    engine::Label* labelLevel = nullptr;
    engine::Label* labelPercent = nullptr;
    engine::Label* maxLabel = nullptr;
    int levelUps_ = 0;
    float start_ = 0;
    float target_ = 0;
    float final_ = 0;
    float current_ = 0;
    float speed_ = 0;
    int lastPercent_ = -1;
    int shownLevel_ = 0;
    float fullWidth_ = 0;
    bool animating_ = false;
    bool orange_ = false;
};

using CCBStatPlayerLoader = CCBLoader<CCBStatPlayer>;
