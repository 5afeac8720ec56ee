#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Scale9Sprite;
}

// A small two-bar gauge of a character's HP and MP, drawn as bar lengths: the team slots and character cards of a
// campaign carry one. Each bar keeps its height and is cut to the share of its maximum, capped at full.
//
// A negative HP and an MP of 0 or less draw as 1 point, so that a character at the edge still shows a sliver (an HP
// of exactly 0 stays empty). A maximum of 0 or less leaves its bar empty rather than dividing by it.
class CCBHpMpBar : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"selectPlayer", "hpMpBar"};

    static engine::Ref<CCBHpMpBar> createView() { return ::createView<CCBHpMpBar>(); }
    void onLoadCompleted() override;

    void initWith(int hp, int mp, int maxHp, int maxMp);

    // The drawn width of a bar of full width for a value and its maximum, after the rules above.
    static float hpWidth(float fullWidth, int hp, int maxHp);
    static float mpWidth(float fullWidth, int mp, int maxMp);

    engine::Scale9Sprite* getHpBar() const { return hp; }
    engine::Scale9Sprite* getMpBar() const { return mp; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    static float cut(float fullWidth, int value, int maximum);

    engine::Scale9Sprite* hp = nullptr;
    engine::Scale9Sprite* mp = nullptr;
    float hpFullWidth_ = 0;
    float mpFullWidth_ = 0;
};

using CCBHpMpBarLoader = CCBLoader<CCBHpMpBar>;
