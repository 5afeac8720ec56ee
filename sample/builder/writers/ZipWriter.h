/*
 * Creates a zip archive at a path with minizip and writes each name and content pair as one
 * deflated entry.
 */
#pragma once

#include <zip.h>

#include <string>
#include <utility>
#include <vector>

// Writes small zip fixtures: entries in order, folders as names ending in "/".
inline bool writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (zip == nullptr) return false;
    // Once a step fails this stays false, and the remaining entry calls are skipped.
    bool ok = true;
    for (const auto& [name, content] : entries) {
        zip_fileinfo info{};
        ok = ok && zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                         Z_DEFAULT_COMPRESSION, 0) == ZIP_OK;
        ok = ok && zipWriteInFileInZip(zip, content.data(), static_cast<unsigned>(content.size())) == ZIP_OK;
        ok = ok && zipCloseFileInZip(zip) == ZIP_OK;
    }
    // The close comes first in the condition so that the archive is closed even after a failed
    // entry.
    return zipClose(zip, nullptr) == ZIP_OK && ok;
}
