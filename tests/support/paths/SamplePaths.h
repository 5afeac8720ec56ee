#pragma once

// The folders that the build gives the tests: the sample world's assets (written by the sample builder), its content
// sources, and where screenshots go. Only SamplePaths.cpp is compiled with them, so every other test source compiles
// alike in every checkout and build folder, and the compiler cache shares it between them.
namespace samplepaths {
const char* assets();
const char* content();
const char* screenshots();
}  // namespace samplepaths

#define VELTRANE_SAMPLE_ASSETS (::samplepaths::assets())
#define VELTRANE_SAMPLE_CONTENT (::samplepaths::content())
#define VELTRANE_SCREENSHOTS (::samplepaths::screenshots())
