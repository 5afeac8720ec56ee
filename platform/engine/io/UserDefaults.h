#pragma once

#include <map>
#include <mutex>
#include <string>

namespace engine {

// Small typed settings that survive a restart: bool, int, float, double and string values by key. A value is read
// with a default that answers when the key is missing or holds text of another type. Changes stay in memory until
// flush(), which writes the whole file to a temporary name and renames it over the old one, so a crash leaves either
// the old or the new file. The file is XML in the writable path; callable from any thread.
class UserDefaults {
public:
    static constexpr const char* kFileName = "UserDefaults.xml";
    // A settings file larger than this is not read: it is not one of ours.
    static constexpr std::size_t kMaxFileBytes = 4u << 20;

    static UserDefaults& instance();

    bool getBool(const std::string& key, bool fallback = false) const;
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    double getDouble(const std::string& key, double fallback = 0.0) const;
    std::string getString(const std::string& key, const std::string& fallback = {}) const;
    bool has(const std::string& key) const;

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, const std::string& value);
    void remove(const std::string& key);

    // Writes the values to the file; false (with a log line) when it cannot.
    bool flush();
    // Drops the values in memory and reads the file again (at the path given, or the default one when empty).
    void load(const std::string& path = {});
    std::string filePath() const;

private:
    UserDefaults();
    void loadLocked() const;
    std::string raw(const std::string& key) const;
    void put(const std::string& key, std::string text);

    mutable std::mutex mutex_;
    std::string path_;
    mutable std::map<std::string, std::string> values_;
    mutable bool loaded_ = false;
};

}  // namespace engine
