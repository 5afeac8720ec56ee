/*
 * The queries look up the current host on every call and fold a missing host and an empty answer
 * into one fallback, so callers get a plain value.
 */
#include "app/platform/GamePlatform.h"

#include "host/Host.h"

GamePlatform* GamePlatform::instance() {
    static GamePlatform platform;
    return &platform;
}

std::string GamePlatform::getVersion() const {
    host::Host* device = host::current();
    return (device ? device->version() : std::nullopt).value_or(kUnknown);
}

std::string GamePlatform::getMacAddress() const {
    host::Host* device = host::current();
    return (device ? device->macAddress() : std::nullopt).value_or(kUnknown);
}

int GamePlatform::getDeviceLevel() const {
    host::Host* device = host::current();
    return (device ? device->deviceLevel() : std::nullopt).value_or(kDefaultDeviceLevel);
}

void GamePlatform::copyStringToPasteboard(const std::string& text) const {
    // Without a host the text is dropped silently.
    if (host::Host* device = host::current()) device->copyToClipboard(text);
}
