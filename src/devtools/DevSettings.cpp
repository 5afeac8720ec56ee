/*
 * Holds the one shared settings object and joins the configured host and a port into a server's
 * base address.
 */
#include "devtools/DevSettings.h"

#include "core/Log.h"

DevSettings& DevSettings::instance() {
    static DevSettings settings;
    return settings;
}

std::string DevSettings::serverBase(int port) const {
    if (serverHost_.empty()) {
        engine::log("[Dev]no developer server host is set (developer.host)");
        return {};
    }
    return "http://" + serverHost_ + ":" + std::to_string(port);
}
