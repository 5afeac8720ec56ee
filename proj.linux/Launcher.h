#pragma once

#include <string>
#include <vector>

namespace veltrane::linux_launcher {

// The whole start of the program after main(): options, settings, folders, then the application. Returns the exit
// status; every failure before the window opens prints one line to stderr.
int launch(const std::vector<std::string>& args);

}  // namespace veltrane::linux_launcher
