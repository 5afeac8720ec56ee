/*
 * Keeps one program-wide conversion pointer, which toDraw() consults at every call.
 */
#include "ui/sprite/SpriteCamera.h"

namespace {

sprite_camera::Conversion installed = nullptr;

}  // namespace

void sprite_camera::install(Conversion conversion) { installed = conversion; }

engine::Point sprite_camera::toDraw(engine::Point p) { return installed ? installed(p) : p; }
