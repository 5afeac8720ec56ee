#pragma once

#include <string>

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The banner with a city's name: a middle piece stretched to the name's width between two end pieces. Entering a
// town shows it for a moment; the world map's city points carry one each. Fading it fades all its parts.
class CCBCityNameBG : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"village", "cityNameBG"};
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kStaySeconds = 1.5f;
    static constexpr float kFadeSeconds = 0.3f;

    static engine::Ref<CCBCityNameBG> createView() { return ::createView<CCBCityNameBG>(); }

    // Shows the name centred on the banner, the end pieces at its two edges, whatever its length; an empty name
    // hides the banner.
    void setCityName(const std::string& name);
    // Grows out from the middle, stays, then fades; the banner stays in its parent, invisible.
    void startApearAni();
    void setOpacity(uint8_t opacity) override;

    engine::Label* getNameLabel() const { return lb_name; }
    engine::Sprite* getLeft() const { return spr_left; }
    engine::Sprite* getMiddle() const { return spr_middle; }
    engine::Sprite* getRight() const { return spr_right; }

protected:
    void bind(engine::ScreenBindings& bindings) override;

private:
    engine::Label* lb_name = nullptr;
    engine::Sprite* spr_left = nullptr;
    engine::Sprite* spr_middle = nullptr;
    engine::Sprite* spr_right = nullptr;
};

using CCBCityNameBGLoader = CCBLoader<CCBCityNameBG>;
