#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

// A full-screen tip of the classic battle; nothing in the game shows it.
class CCBFullScreenTip : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"battle", "fullScreenTip"};

    static engine::Ref<CCBFullScreenTip> createView() { return ::createView<CCBFullScreenTip>(); }
    void onLoadCompleted() override;

protected:
    void bind(engine::ScreenBindings&) override {}
};

using CCBFullScreenTipLoader = CCBLoader<CCBFullScreenTip>;
