#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "devtools/BaseTest.h"

class BlackClothView;
class ShiningView;
class StoryDialogView;

// A developer check of the story's presentation views without a story: the system message, the speech box and its
// two sides, the black bars, the flash and the opening story. The entries that run a view do nothing before the
// entry that makes it.
class StoryTest : public BaseTest {
public:
    static constexpr engine::Point kMiddle{533, 320};
    static constexpr float kTypingSpeed = 1.0f;
    static constexpr float kClothStep = 10;
    static constexpr float kFlashes = 5;
    static constexpr float kFlashSeconds = 0.08f;
    static constexpr int kPortraitHead = 4;
    static constexpr int kPortraitForm = 1;
    static constexpr const char* kSpeaker = "Rowan";
    // Patterns of names and colours, then a run long enough to wrap over several lines.
    static std::string systemText();

    static const char* getName() { return "Story"; }
    static engine::Ref<StoryTest> create() { return createTestScene<StoryTest>(); }
    StoryTest();
    ~StoryTest() override;

    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;

    void addTest() {}
    void addSystemInfoView();
    void addStoryDialogView();
    void showDialog1();
    void showDialog2();
    void addCloth();
    void clothRun();
    void addShiningView();
    void shiningRun();
    void openStroy();

    StoryDialogView* getDialog() const { return dialog_.get(); }
    BlackClothView* getCloth() const { return cloth_.get(); }
    ShiningView* getShining() const { return shining_.get(); }

private:
    engine::Ref<StoryDialogView> dialog_;
    engine::Ref<BlackClothView> cloth_;
    engine::Ref<ShiningView> shining_;
};
