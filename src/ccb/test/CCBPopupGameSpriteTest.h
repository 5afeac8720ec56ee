#pragma once

#include <map>
#include <string>

#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "widget/EditBox.h"

namespace engine {
class Button;
class Label;
class Node;
}  // namespace engine

class ModelSprite;

// The developer's sprite viewer: shows any sprite file, by the number typed in its box or job after job of the
// character table, plays, holds, stops and steps it, and turns the debug boxes of all sprites over. Two labels
// follow the current animation and frame. The debug switches keep their values after the viewer; the
// direction-point switch is turned on for good.
class CCBPopupGameSpriteTest : public CCBBasePopup, public engine::EditBoxDelegate {
public:
    static constexpr ScreenFile kScreenFile{"test", "GameSpriteTest"};
    static constexpr int kEditTextSize = 2;
    // The typed text, dark on the box's pale ground.
    static constexpr engine::Color3B kBoxTextColor{43, 45, 66};
    static constexpr const char* kEditBoxName = "spriteNumberBox";
    static constexpr float kBelowCentre = 120;
    static constexpr int kNoJob = -1;
    // The quality a job's look is dressed in when it is shown by job.
    static constexpr int kJobQuality = 1;
    static constexpr int kNoNumber = -1;

    static engine::Ref<CCBPopupGameSpriteTest> createView() { return ::createView<CCBPopupGameSpriteTest>(); }
    CCBPopupGameSpriteTest();
    ~CCBPopupGameSpriteTest() override;

    bool init() override;
    void onLoadCompleted() override;
    void update(float dt) override;
    void editBoxReturn(engine::EditBox* box) override;

    void nextSprite(engine::Button*, unsigned);
    void nextAni(engine::Button*, unsigned);
    void play(engine::Button*, unsigned);
    void pause(engine::Button*, unsigned);
    void stop(engine::Button*, unsigned);
    void playOnce(engine::Button*, unsigned);
    void next(engine::Button*, unsigned);
    void bound(engine::Button*, unsigned);
    void coll(engine::Button*, unsigned);
    void spot(engine::Button*, unsigned);
    // The button's tag is the quality.
    void makeQuality(engine::Button* sender, unsigned);

    // Fills the job table from the character table again and shows the sprite of the lowest job.
    void rebuildJobs();
    // Loads the sprite file of the number as the box does: "att_", "col_", "npc_" or "eff_" by range, then ".spr".
    void loadByNumber(const std::string& text);
    // The file name of a typed number.
    static std::string fileForNumber(int number);

    ModelSprite* getSprite() const { return sprite_.get(); }
    const std::string& getFileName() const { return fileName_; }
    int getJob() const { return job_; }
    const std::map<int, std::string>& getJobs() const { return jobs_; }
    engine::EditBox* getEditBox() const { return editBox_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void refreshByFile() { refresh(false); }
    void refreshByJob() { refresh(true); }
    void refresh(bool byJob);

    engine::Node* spriteCenter = nullptr;
    engine::Label* spriteName = nullptr;
    engine::Node* edit = nullptr;
    engine::Label* text1 = nullptr;
    engine::Label* text2 = nullptr;
    engine::Label* text3 = nullptr;
    engine::EditBox* editBox_ = nullptr;  // a child of the edit node

    engine::Ref<ModelSprite> sprite_;  // a child
    std::string fileName_;
    int job_ = kNoJob;
    std::map<int, std::string> jobs_;
    std::size_t position_ = 0;
};

using CCBPopupGameSpriteTestLoader = CCBLoader<CCBPopupGameSpriteTest>;
