#pragma once

#include "core/Ref.h"

namespace engine {
class Texture;
}

// Art pictures for views made many times over (a row of a long list): while anything still holds the texture answered
// for a name, the name answers that texture again instead of decoding the picture anew. They are held weakly, so that
// memory does not grow with what was once shown, but for the last few handed out, so that a view made anew soon after
// finds them. Holders must not change a shared texture's filtering. Main thread only.
class SharedArtTextures {
public:
    // The picture as RandomReaderMgr::readArtTexture reads it; null when missing or undecodable.
    static engine::Ref<engine::Texture> get(const char* name);
    // Forgets every texture handed out; the art index was built again.
    static void forget();
};
