/*
 * Its one entry builds a role-registration scene and hands it to the scene manager to go to; if
 * the scene cannot be made, nothing happens and the test scene stays.
 */
#include "devtools/entry/RegisterUserTest.h"

#include <array>

#include "app/scene/SceneMgr.h"
#include "entry/RegisterUserScene.h"

namespace {

constexpr std::array<TestEntry<RegisterUserTest>, 1> kEntries{{
    {"jump", &RegisterUserTest::jump},
}};

}  // namespace

void RegisterUserTest::setupTestArray(std::vector<std::string>& names) {
    appendEntryNames<RegisterUserTest>(kEntries, names);
}

void RegisterUserTest::subTestSelected(const char* name) { runEntry<RegisterUserTest>(*this, kEntries, name); }

void RegisterUserTest::jump() {
    if (engine::Ref<RegisterUserScene> scene = RegisterUserScene::create())
        SceneMgr::instance()->gotoScene(scene.get());
}
