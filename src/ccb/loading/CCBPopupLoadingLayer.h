#pragma once

#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

// The loading layer of the developer test screen. It binds nothing: the names of its file only reach the recorder.
class CCBPopupLoadingLayer : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"loading", "loadingLayer"};

    static engine::Ref<CCBPopupLoadingLayer> createView() { return ::createView<CCBPopupLoadingLayer>(); }

protected:
    void bind(engine::ScreenBindings&) override {}
};

using CCBPopupLoadingLayerLoader = CCBLoader<CCBPopupLoadingLayer>;
