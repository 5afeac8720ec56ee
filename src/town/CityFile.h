#pragma once

#include <optional>
#include <string>

namespace com::zelno::veltrane::kr5::protocol {
class PbCity;
}  // namespace com::zelno::veltrane::kr5::protocol

// The map of a town, a union hall or a boss city, read from the table archive under its file name; none, after
// logging why, when the file is missing or does not parse.
std::optional<com::zelno::veltrane::kr5::protocol::PbCity> readCityFile(const std::string& name);
