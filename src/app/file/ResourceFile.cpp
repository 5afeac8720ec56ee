/*
 * Passes whole-file reads on to the engine's shared FileUtils instance.
 */
#include "app/file/ResourceFile.h"

#include "io/FileUtils.h"

std::optional<std::vector<uint8_t>> readResourceFile(const std::string& name) {
    return engine::FileUtils::instance().getFileData(name);
}
