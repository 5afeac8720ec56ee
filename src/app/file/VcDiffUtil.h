#pragma once

#include <string>

// Applies one binary delta (VCDIFF) to a source file, writing the target. The target is replaced only when the
// whole delta decoded; a failure is logged with its reason and leaves no output.
class VcDiffUtil {
public:
    // 0 on success, -1 on failure.
    static int patch(const char* source, const char* delta, const char* output);
    static int patch(const std::string& source, const std::string& delta, const std::string& output);
};
