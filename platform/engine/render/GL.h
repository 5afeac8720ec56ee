#pragma once

// The GL entry points, for the engine's own drawing code only. Public engine headers never include this file, so
// the game sees no GL names.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
