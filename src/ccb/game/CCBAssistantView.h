#pragma once

#include <vector>

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Sprite;
}  // namespace engine

class Sprite;

// The support gauge level the bar shows: 0 none, then levels 1 to 3.
enum POWER_FULL_MARK : int { POWER_FULL_NONE = 0, POWER_FULL_1 = 1, POWER_FULL_2 = 2, POWER_FULL_3 = 3 };

// The support bar of the battle HUD: the support characters' job pictures, the gauge that fills as the team loses
// HP, a glow and the level marks for gauge levels 1 to 3, and the button that calls the support characters.
class CCBAssistantView : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"game", "assistantView"};
    static constexpr const char* kPowerEffectFile = "eff_32029.spr";
    static constexpr float kBarWidth = 204;
    static constexpr std::size_t kJobPictures = 3;

    static engine::Ref<CCBAssistantView> createView() { return ::createView<CCBAssistantView>(); }
    CCBAssistantView();
    ~CCBAssistantView() override;

    void onLoadCompleted() override;
    void onEnter() override;
    void onExit() override;
    void initWith(const std::vector<int>& jobs);
    void update(float dt) override;
    void playPowerAniWith(int mark);
    void stopPowerAni();
    void action(engine::Object* sender, unsigned event);

    // The gauge's drawn width for a value and a maximum (a maximum of 0 counts as 1).
    static int barWidthOf(long long value, long long maximum);
    int getPowerMark() const { return powerMark_; }
    Sprite* getPowerEffect() const { return powerEffect_; }
    engine::Sprite* getLevelIcon(int level) const;
    engine::Sprite* getBar() const { return bar; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Sprite* icon1 = nullptr;
    engine::Sprite* icon2 = nullptr;
    engine::Sprite* icon3 = nullptr;
    engine::Sprite* jobIcon1 = nullptr;
    engine::Sprite* jobIcon2 = nullptr;
    engine::Sprite* jobIcon3 = nullptr;
    engine::Sprite* bar = nullptr;

    engine::Ref<Sprite> powerEffect_;
    int powerMark_ = POWER_FULL_NONE;
};

using CCBAssistantViewLoader = CCBLoader<CCBAssistantView>;
