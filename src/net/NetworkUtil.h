#pragma once

// Asked by the start-up resource check before it goes on. The device gives no reachability test, so the answer is
// always yes; a missing network shows up as a failed request instead.
class NetworkUtil {
public:
    static bool isNetworkConnected() { return true; }
};
