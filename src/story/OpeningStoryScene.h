#pragma once

#include <functional>

#include "app/scene/BaseScene.h"
#include "core/Ref.h"

class CCBOpeningStoryView;

// Plays the opening cut-scene once after a new player has registered a role, then leads into the town. The
// cut-scene's end (or its skip button) posts the opening-story-done action; only the first one counts, while the
// story is still to lead back to the town.
class OpeningStoryScene : public BaseScene {
public:
    static constexpr const char* kAnalyticsName = "开场动画播放完成";
    static constexpr const char* kAnalyticsStep = "Step_009";

    static engine::Ref<OpeningStoryScene> create();
    // Where the scene goes when the cut-scene ends; the town loading by default.
    static void setTownChanger(std::function<void()> changer);

    bool init() override;
    void actionDidExecute(Action* action) override;

    CCBOpeningStoryView* getStoryView() const { return view_; }

private:
    engine::Ref<CCBOpeningStoryView> view_;
};
