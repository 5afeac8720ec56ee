/*
 * Turns the build's three folder macros into functions that other sources can link against.
 */
#include "support/paths/SamplePaths.h"

namespace samplepaths {
const char* assets() { return VELTRANE_SAMPLE_ASSETS_DIR; }
const char* content() { return VELTRANE_SAMPLE_CONTENT_DIR; }
const char* screenshots() { return VELTRANE_SCREENSHOTS_DIR; }
}  // namespace samplepaths
