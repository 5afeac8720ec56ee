#pragma once

#include "app/scene/BaseScene.h"
#include "core/Ref.h"

class CCBRegisterUser;

// The scene of role registration, entered when the game server has no role of the account yet. It shows the
// registration view and waits for the server's answer to the registration: a refusal is shown and the screen stays
// usable; an acceptance starts the opening story, which leads into the town.
class RegisterUserScene : public BaseScene {
public:
    static engine::Ref<RegisterUserScene> create();
    bool init() override;

    void actionDidExecute(Action* action) override;
    void handleResponse(pb::Result* result) override;

    CCBRegisterUser* getView() const { return view_.get(); }

private:
    void onRegistered();

    engine::Ref<CCBRegisterUser> view_;
};
