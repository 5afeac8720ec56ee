#pragma once

#include <string>

namespace samplewriters {

// Writes a short sine tone, the same on both stereo channels, as a real compressed sound file, chosen by the extension
// of `path`: ".m4a" (AAC),
// ".mp3" or ".ogg" (Vorbis). Sounds are made at build and test time so that no binary file is kept in the repository.
// False when the encoder is missing or writing fails.
bool writeTone(const std::string& path, double seconds, double frequency, double amplitude, int rate = 44100);

}  // namespace samplewriters
