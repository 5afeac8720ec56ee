/*
 * Runs the vcdiff decoder on three paths and turns its status into 0 or -1.
 */
#include "app/file/VcDiffUtil.h"

#include "core/Log.h"
#include "vcdiff/Decoder.h"

int VcDiffUtil::patch(const char* source, const char* delta, const char* output) {
    // Null is turned away before the strings are built, which would be undefined, and without a
    // log line.
    if (source == nullptr || delta == nullptr || output == nullptr) return -1;
    return patch(std::string(source), std::string(delta), std::string(output));
}

int VcDiffUtil::patch(const std::string& source, const std::string& delta, const std::string& output) {
    const vcdiff::Status status = vcdiff::decodeFile(source, delta, output);
    if (!status.ok) {
        engine::logError("VcDiffUtil::patch %s with %s failed: %s", source.c_str(), delta.c_str(),
                         status.message.c_str());
        return -1;
    }
    return 0;
}
