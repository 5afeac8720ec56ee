#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Object;
class Sprite;
}  // namespace engine

// A picture that explains a screen: one help page of the art archive on its background, closed by its back button.
// The skill window opens it for its team and support pages, the lucky boxes and the worship tower for theirs. As
// every popup it swallows the touches meant for the screen below while it is shown.
class CCBPopupHelper : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"skill", "helperView"};
    static constexpr const char* kBackground = "help_bg@2x.png";
    static constexpr const char* kPageFormat = "help_%d.jpg";

    static engine::Ref<CCBPopupHelper> createView() { return ::createView<CCBPopupHelper>(); }

    void setImageBy(int page);
    int getPage() const { return page_; }
    void onBackPressed(engine::Object* sender, unsigned event);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    int page_ = 0;
    engine::Sprite* image = nullptr;
    engine::Sprite* bgImage = nullptr;
};

using CCBPopupHelperLoader = CCBLoader<CCBPopupHelper>;
