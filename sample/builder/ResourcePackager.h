#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace builder {

// One sound of the sound description: a sine tone written as a compressed file.
struct SoundJob {
    std::string name;
    double seconds = 0;
    double frequency = 0;
    double amplitude = 0;
    int line = 0;
};

// Reads the sound description: one line per sound or group of sounds, "tone NAME seconds=S hz=F [amp=A] [step=D]",
// where NAME may hold one numeric range "{1000..1011}" and each sound of a range is D hertz above the one before.
// Blank lines and "#" comments are skipped. Nothing (with the first fault in error()) for a malformed line.
class SoundRecipe {
public:
    std::optional<std::vector<SoundJob>> parse(const std::string& text);
    const std::string& error() const { return error_; }

private:
    std::string error_;
};

// Writes the shipped packages of the sample world into "<out>/resource/": "default.zip" (the art archive, which
// holds the sounds, the painted item icons and the sprite files), "table.zip" (the tables, maps and city files) and
// "other.zip", each with its version file, and copies the strings file beside the layouts. Returns the faults found,
// none on success.
std::vector<std::string> packageResources(const std::filesystem::path& content, const std::filesystem::path& out);

}  // namespace builder
