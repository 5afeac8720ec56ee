#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace builder {

// Writes the stand-in server's package root from the shipped packages in "<assets>/resource/": "art/art.ver" and
// "table/table.ver" (the version lists), the full packages "default_1.zip", "default_2.zip" (the newest, which a
// start fetches when it has no default part to patch) and "other_1.zip", and one delta package
// "delta_default_1_2.zip" that brings the default part from the shipped version 1 to 2, so that a first start runs
// a real update. Returns the faults found, none on success.
std::vector<std::string> writeServerPackages(const std::filesystem::path& assets, const std::filesystem::path& root);

}  // namespace builder
