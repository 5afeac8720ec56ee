#pragma once

#include <functional>
#include <string>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
}  // namespace engine

// A one-line tip of the battle: it slides down from above the top edge, stays two seconds, slides back, hides and
// reports that it is done. It is hidden, not removed, when done.
class CCBFightTip : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"game", "fightTip"};
    static constexpr float kSlide = 100;
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kStaySeconds = 2.0f;

    static engine::Ref<CCBFightTip> createView() { return ::createView<CCBFightTip>(); }

    void initWithTip(const std::string& text, engine::Point point, std::function<void()> done);
    void appear();
    engine::Label* getTipLabel() const { return lb_tip; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Label* lb_tip = nullptr;
    std::function<void()> done_;
};

using CCBFightTipLoader = CCBLoader<CCBFightTip>;
