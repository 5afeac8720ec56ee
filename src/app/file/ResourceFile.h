#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The one place where the game reads a whole resource or plain file by name: relative names are looked up through
// the engine's search paths, absolute ones are taken as they are. Nothing when missing or unreadable.
std::optional<std::vector<uint8_t>> readResourceFile(const std::string& name);
