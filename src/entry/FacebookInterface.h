#pragma once

// The social network's login plugin. Its answer comes back to the title screen (CCBTitle::CallFunctionName), which the
// plugin calls on the main thread.
class FacebookInterface {
public:
    static constexpr int kLoginCallback = 0;
    static constexpr const char* kLoginText = "login";

    // A null text passes null. Without the plugin a line is logged and nothing happens.
    static void login(int cbIndex, const char* text);
};
