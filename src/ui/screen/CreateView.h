#pragma once

#include <vector>

#include "screenfile/DefaultLoaders.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CCBHelper.h"

// A screen of the class: allocated and initialised, or null when the layer's initialisation fails.
template <class Screen>
engine::Ref<Screen> createScreen() {
    engine::Ref<Screen> screen = engine::make<Screen>();
    return screen->init() ? screen : nullptr;
}

// The loader of every screen class: the engine's layer loader making the screen. A screen names it as
// "using CCBTitleLoader = CCBLoader<CCBTitle>;" where a name is wanted.
template <class Screen>
class CCBLoader : public engine::LayerLoader {
public:
    static engine::Ref<CCBLoader> loader() { return engine::make<CCBLoader>(); }
    engine::Ref<engine::Node> createNode() override { return createScreen<Screen>(); }
};

// The only way screens are made: reads Screen::kScreenFile with the screen's loader (and those of the nested
// classes given), runs onLoadCompleted() once, and answers the screen; null when the file cannot be read or its
// root is of another class.
template <class Screen>
engine::Ref<Screen> createView(std::vector<CCBHelper::NamedLoader> nested = {}) {
    nested.insert(nested.begin(), {Screen::kScreenFile.className(), CCBLoader<Screen>::loader()});
    engine::Ref<engine::Node> root = CCBHelper::createNodeFromCCB(Screen::kScreenFile.path(), nested);
    if (auto* base = dynamic_cast<CCBBase*>(root.get())) base->onLoadCompleted();
    return engine::Ref<Screen>(dynamic_cast<Screen*>(root.get()));
}
