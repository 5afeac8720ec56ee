#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
}

// The gem and heart counter in the corner of a boss town: what a burn or a cool-down clear may be paid with.
class CCBWorldBossGold : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"village", "worldBossGold"};

    static engine::Ref<CCBWorldBossGold> createView() { return ::createView<CCBWorldBossGold>(); }

    // Shows the player's gems and revival hearts as they are now.
    void update(float dt) override;
    void setGem(int gems);
    void setHeart(int hearts);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Label* LB_GEM = nullptr;
    engine::Label* LB_HEART = nullptr;
};

using CCBWorldBossGoldLoader = CCBLoader<CCBWorldBossGold>;
