#pragma once

#include "app/scene/BaseScene.h"
#include "ccb/common/ConfirmViewDelegate.h"
#include "core/Ref.h"

#include "render/Texture.h"
#include "ui/sprite/SimpleAnimation.h"

class CCBDropBoxView;
class CCBGameView;
class Sprite;

// The scene of a sub-chapter being fought. It holds no battle state of its own: each frame it drives the world and
// the managers around it in a fixed order, watches the world's result flags and turns them into the end of the
// battle (defeat after 4 s; the victory pose after 2 s and the completed logic after 5 s), and moves on to the next
// sub-chapter, the reward cards, the end story or the result screen.
//
// Once it has left, it does nothing more: the world it drove has been emptied.
class GameScene : public BaseScene, public ConfirmViewDelegate {
public:
    static constexpr float kDefeatDelay = 4.0f;
    static constexpr float kWinPoseDelay = 2.0f;
    static constexpr float kCompletedDelay = 5.0f;
    static constexpr float kRevealStepTime = 0.04167f;
    static constexpr int kLastRevealStep = 35;
    static constexpr int kRevealRowsPerStep = 5;

    // The scene that follows a battle; the loading scene, the result scene and the story scene by default.
    enum class Next { kLoading, kResult, kStory };
    static void setSceneChanger(std::function<void(Next)> changer);

    static engine::Ref<GameScene> create();
    GameScene();
    ~GameScene() override;

    bool init() override;
    void update(float dt) override;
    void draw() override;
    void actionDidExecute(Action* action) override;
    void handleResponse(pb::Result* result) override;
    void confirmTouched(int index, CCBPopupConfirmView* view) override;

    void defeat();
    void startWinAni();
    void goAndWin();
    void openDropBoxView();
    void closeDropBoxView();
    void removeTouchLayer();
    void cleanGameData();
    void showTeamSkillAni(int skillId);
    void shock(float value);
    void earthquake(int value);

    // The team-skill cut-in's pieces; each setter holds the new one and lets the old one go.
    virtual SimpleAnimation* getAni1() const { return ani1_; }
    virtual void setAni1(SimpleAnimation* ani) { ani1_ = ani; }
    virtual SimpleAnimation* getAni2() const { return ani2_; }
    virtual void setAni2(SimpleAnimation* ani) { ani2_ = ani; }
    virtual engine::Texture* getAni3() const { return ani3_; }
    virtual void setAni3(engine::Texture* texture) { ani3_ = texture; }
    virtual SimpleAnimation* getAni4() const { return ani4_; }
    virtual void setAni4(SimpleAnimation* ani) { ani4_ = ani; }
    virtual SimpleAnimation* getAni5() const { return ani5_; }
    virtual void setAni5(SimpleAnimation* ani) { ani5_ = ani; }
    virtual SimpleAnimation* getAni6() const { return ani6_; }
    virtual void setAni6(SimpleAnimation* ani) { ani6_ = ani; }

    bool hasLeft() const { return left_; }
    // The HUD; the box draw view is added to it as a child.
    CCBGameView* getGameView() const { return gameView_; }
    // The box draw while it is open.
    CCBDropBoxView* getDropBoxView() const { return dropBoxView_; }
    float getShockSum() const { return shockSum_; }
    int getRevealStep() const { return revealStep_; }

private:
    void loadBossDamage(const pb::Result& result);
    void initGame();
    void initSprite();
    void initCamera();
    void doGamePauseLogic(float dt);
    void doGameOverLogic();
    void doCompletedLogic();
    void handleSimpleAnimation(float dt);
    void updateTeamSkillAin(float dt);
    void drawTeamSkillAin();
    void drawAni();
    // Leaves the battle once; false when it has already left.
    bool leave(Next next);

    engine::Ref<engine::Node> touchLayer_;
    engine::Ref<CCBGameView> gameView_;
    engine::Ref<CCBDropBoxView> dropBoxView_;
    bool boxClosed_ = false;
    bool gameOverHandled_ = false;
    bool left_ = false;
    engine::Ref<Sprite> winSprite_;
    engine::Ref<Sprite> loseSprite_;
    engine::Ref<SimpleAnimation> ani1_, ani2_, ani4_, ani5_, ani6_;
    engine::Ref<engine::Texture> ani3_;
    bool revealing_ = false;
    float revealTimer_ = 0;
    int revealStep_ = 0;
    float cutInScale_ = 1.0f;
    engine::Point cutInPoint_;
    float shockSum_ = 0;
    bool shockSet_ = false;
};
