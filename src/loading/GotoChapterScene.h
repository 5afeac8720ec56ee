#pragma once

#include "app/scene/BaseScene.h"
#include "core/Ref.h"

class CCBLoading;

// The loading scene of a campaign sub-chapter or a story chapter: it builds the fight in the world one piece a frame
// behind the loading view, then shows the battle scene, or the story scene for a story chapter.
//
// It runs no base update while it loads: no actions are delivered, no reconnect and no heartbeat; its steps that have
// no world work of their own still take a frame each.
class GotoChapterScene : public BaseScene {
public:
    // Steps 0 to 10 load; 11 is done.
    static constexpr int kLastStep = 10;

    static engine::Ref<GotoChapterScene> create();
    GotoChapterScene();
    ~GotoChapterScene() override;

    bool init() override;
    void update(float dt) override;
    void actionDidExecute(Action*) override {}

    // The bar value of this frame's step of a sub-chapter, or of a story chapter.
    int doLoadingLogic();
    int doLoadingLogic1();
    void setNextStep();

    int getStep() const { return step_; }
    bool isWaiting() const { return waiting_; }
    CCBLoading* getLoadingView() const { return loadingView_; }

private:
    // Runs one world step behind the waiting mark.
    template <class Work>
    void worldStep(Work work) {
        waiting_ = true;
        work();
        setNextStep();
    }

    engine::Ref<CCBLoading> loadingView_;
    int step_ = 0;
    bool waiting_ = false;
};
