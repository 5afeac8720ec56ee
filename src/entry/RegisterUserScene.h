#pragma once

#include "app/scene/BaseScene.h"
#include "core/Ref.h"

class CCBRegisterUser;

// The scene of role registration, entered when the game server has no role of the account yet. It shows the
// registration view and waits for the server's answer to the registration: a refusal is shown and the screen stays
// usable; an acceptance starts the opening story, which leads into the town.
class RegisterUserScene : public BaseScene {
public:
    // The tutorial's analytics event of an accepted registration, with its step.
    static constexpr const char* kGuideEvent = "注册角色成功";
    static constexpr const char* kGuideStep = "Step_008";

    static engine::Ref<RegisterUserScene> create();
    bool init() override;

    void actionDidExecute(Action* action) override;
    void handleResponse(pb::Result* result) override;

    CCBRegisterUser* getView() const { return view_.get(); }

private:
    void onRegistered();

    engine::Ref<CCBRegisterUser> view_;
};
