#pragma once

#include "app/scene/BaseScene.h"
#include "core/Ref.h"

class CCBDebug;

// The scene of the cheat panel: it holds the panel and shows the server's answer to each debug command, and to its
// mission request, as a toast.
class DebugScene : public BaseScene {
public:
    static engine::Ref<DebugScene> create();

    bool init() override;
    void actionDidExecute(Action* action) override;
    void handleResponse(pb::Result* result) override;

    CCBDebug* getView() const { return view_; }

private:
    CCBDebug* view_ = nullptr;  // a child
};
