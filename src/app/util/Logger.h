#pragma once

#include <string>
#include <vector>

// An in-memory list of text lines: the developer unit-test runner writes its report here and shows it.
class Logger {
public:
    static Logger& instance();
    void log(const char* line) { lines_.emplace_back(line == nullptr ? "" : line); }
    void clear() { lines_.clear(); }
    const std::vector<std::string>& getStringList() const { return lines_; }

private:
    Logger() = default;
    std::vector<std::string> lines_;
};
