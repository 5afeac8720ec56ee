#pragma once

#include "app/scene/BaseScene.h"
#include "core/Ref.h"

// The developer test menu's scene: it registers every test scene on construction and shows the menu screen with
// all registered names when it enters the stage.
class TestScene : public BaseScene {
public:
    static engine::Ref<TestScene> create();
    TestScene();

    void onEnter() override;

    // Registers every test scene with the registry (again on each call; the same functions replace themselves).
    static void setupTests();
};
