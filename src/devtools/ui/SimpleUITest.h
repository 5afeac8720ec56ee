#pragma once

#include <array>
#include <string>
#include <vector>

#include "ccb/game/CCBDropBox.h"
#include "core/Geometry.h"
#include "devtools/BaseTest.h"

class Action;

// Developer checks of single widgets and views, one entry each: toasts, tinted sprites, a clipping node, a drag
// scroll view, reward cards and boxes, loading views, town popups, the story's speech box and narration, the
// bulletin page, and three checks that only log (queued actions, splitting, sorting). Views are placed either in
// the test's display area or straight on the scene, above the menu; no entry takes away what an earlier one placed.
// While this scene runs, every action the action manager executes, server replies included, opens a test popup.
class SimpleUITest : public BaseTest {
public:
    static constexpr int kCardCount = 11;
    static constexpr int kCardsInFirstRow = 6;
    static constexpr int kCardTagStep = 100;
    static constexpr float kCardSpacing = 180;
    static constexpr engine::Point kFirstRowStart{83, 500};
    static constexpr engine::Point kSecondRowStart{173, 220};
    static constexpr engine::Point kCardHome{500, 0};
    static constexpr float kCardMoveSeconds = 0.5f;
    static constexpr float kCardMoveStagger = 0.05f;
    static constexpr int kClippingPoints = 100;
    static constexpr float kClippingRadius = 52;
    static constexpr int kZnToastCount = 500;
    static constexpr int kBulletinPort = 14163;
    static constexpr const char* kBulletinPath = "/mq8/gonggao.htm";
    // The sample texts of the speech box and of the narration ("#P" parts its two pages).
    static const char* const kSpeechText;
    static const char* const kSpeakerName;
    static const char* const kNarrationText;

    static const char* getName() { return "SimpleUI"; }
    static engine::Ref<SimpleUITest> create() { return createTestScene<SimpleUITest>(); }

    bool init() override;
    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;
    void actionDidExecute(Action* action) override;

    // For sorting numbers larger first: true when the number at b is less than the one at a.
    static bool less(const int* a, const int* b);
    // Where card i of a layout of eleven moves to.
    static engine::Point cardTarget(int index);
    // The bulletin page's address; empty (and logged) without a bulletin host.
    static std::string bulletinUrl();

    void addSprite();
    void testDargScrollView();
    void testChatAnimations();
    void addStoryDialogView();
    void testSpriteColor();
    void addAlchemyView();
    void addSystemInfoView();
    void testGameEvent();
    void addDropBoxView();
    void addDropBoxRewardView() {}
    void addCCBTest1();
    void addToast();
    void addZnToast();
    void addActionTest1();
    void addActionTest2();
    void loading();
    void uiLoading();
    void addAcvityView();
    void addAcvityLayer();
    void addVipView();
    void addCheckInView();
    void openBox();
    void openEgg() {}
    void initDropBox();
    void exchangeCard();
    void moveCard();
    void moveBack();
    void addPowerChargeView();
    void clippingNode();
    void testWeb();
    void addChangeLeaderView();

    const std::vector<engine::Ref<CCBDropBox>>& getCards() const { return cards_; }

private:
    // The reward cards made so far, in order of creation; they stay here when something else takes them off.
    std::vector<engine::Ref<CCBDropBox>> cards_;
};
