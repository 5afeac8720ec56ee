#pragma once

#include <string>

// Device queries through the platform host: version, device address, performance class and the clipboard. A host
// that cannot answer gets the fixed fallbacks ("unknow", class 1) the server and the town expect.
class GamePlatform {
public:
    static constexpr const char* kUnknown = "unknow";
    static constexpr int kDefaultDeviceLevel = 1;

    static GamePlatform* instance();

    std::string getVersion() const;
    std::string getMacAddress() const;
    // 0 to 3, from the least to the most capable device.
    int getDeviceLevel() const;
    void copyStringToPasteboard(const std::string& text) const;

private:
    GamePlatform() = default;
};
