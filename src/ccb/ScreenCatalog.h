#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"

// Every screen class with its file, so that one test can open them all and fail on a member or handler that does
// not bind. A new screen joins by adding its line to the table in ScreenCatalog.cpp.
struct ScreenEntry {
    std::string path;
    std::string className;
    // Opens the screen the way the game does (createView); null when it cannot be loaded.
    std::function<engine::Ref<CCBBase>()> open;
    // The view class, which tells apart two classes that show the same file.
    std::type_index type = typeid(void);
};

class ScreenCatalog {
public:
    static const std::vector<ScreenEntry>& all();
    // The entry of the file, or null.
    static const ScreenEntry* find(const std::string& path);
};

template <class Screen>
ScreenEntry screenEntry() {
    return {Screen::kScreenFile.path(), Screen::kScreenFile.className(),
            [] { return engine::Ref<CCBBase>(Screen::createView()); }, typeid(Screen)};
}
