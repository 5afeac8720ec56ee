#pragma once

#include <functional>

// Calls a function after a delay, on the running scene: when that scene is replaced first, the call never happens.
class CommonUtil {
public:
    // False when there is no running scene; the call is then dropped.
    static bool delayAction(float seconds, std::function<void()> call);
};
