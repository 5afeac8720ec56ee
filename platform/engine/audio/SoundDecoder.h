#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A decoded sound: interleaved signed 16-bit stereo at a given rate.
struct Pcm {
    int rate = 0;
    std::vector<std::int16_t> samples;
    std::size_t frames() const { return samples.size() / 2; }
};

// Turns an audio file (AAC in MP4/M4A, MP3, Ogg Vorbis) into PCM at the output rate. Only those containers and plain
// local files are opened, so a file cannot redirect the reader elsewhere. Failure logs a line naming the file and the
// reason and gives nothing. Callable from any thread.
class SoundDecoder {
public:
    // Longer sounds are refused rather than decoded into memory.
    static constexpr int kMaxSeconds = 900;

    static std::optional<Pcm> decode(const std::string& path, int rate);
};

}  // namespace engine
