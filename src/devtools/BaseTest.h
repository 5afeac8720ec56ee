#pragma once

#include <span>
#include <string>
#include <vector>

#include "app/scene/BaseScene.h"
#include "app/util/StringUtil.h"
#include "ccb/test/CCBTableMenuListener.h"

class CCBBaseTest;

namespace engine {
class Node;
}

// The base of every developer test scene: on entering the stage it shows the test screen with the scene's entries,
// and a touched entry (while the table is shown) reaches subTestSelected. A scene offers a static getName(), its
// name in the registry, and a static create().
class BaseTest : public BaseScene, public CCBTableMenuSmallListener {
public:
    void onEnter() override;

    // Appends the scene's entry names; the base appends none.
    virtual void setupTestArray(std::vector<std::string>& names);
    // Runs the entry of that name; the base only logs it.
    virtual void subTestSelected(const char* name);
    void cellSelected(CCBCellMenuSmallData* data) override;

    // Nothing before the view exists.
    void addChildToDisplay(engine::Node* node);

    CCBBaseTest* getView() const { return view_; }
    const std::vector<std::string>& getTestNames() const { return testNames_; }

private:
    CCBBaseTest* view_ = nullptr;  // a child
    std::vector<std::string> testNames_;
};

// One entry of a test scene's menu and what it runs.
template <class Test>
struct TestEntry {
    const char* name;
    void (Test::*run)();
};

template <class Test>
void appendEntryNames(std::span<const TestEntry<Test>> entries, std::vector<std::string>& names) {
    for (const TestEntry<Test>& entry : entries) names.emplace_back(entry.name);
}

// Runs the first entry whose name matches without regard to ASCII case; an unknown name runs nothing.
template <class Test>
bool runEntry(Test& test, std::span<const TestEntry<Test>> entries, const char* name) {
    std::string wanted = name ? name : "";
    StringUtil::toLowerCase(wanted);
    for (const TestEntry<Test>& entry : entries) {
        std::string own = entry.name;
        StringUtil::toLowerCase(own);
        if (own != wanted) continue;
        (test.*entry.run)();
        return true;
    }
    return false;
}

// The creation shared by every test scene: allocated and initialised, or null when the initialisation fails.
template <class Test>
engine::Ref<Test> createTestScene() {
    auto scene = engine::make<Test>();
    return scene->init() ? scene : nullptr;
}

// A created view placed in the test's display area, or on the test scene itself above its menu (no tag, the view's
// own z order); null, and nothing placed, when the view could not be created.
template <class View>
View* placeInDisplay(BaseTest& test, const engine::Ref<View>& view) {
    if (!view) return nullptr;
    test.addChildToDisplay(view.get());
    return view.get();
}

template <class View>
View* placeOnScene(BaseTest& test, const engine::Ref<View>& view) {
    if (!view) return nullptr;
    test.addChild(view.get());
    return view.get();
}
