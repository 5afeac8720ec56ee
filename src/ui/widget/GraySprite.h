#pragma once

#include <string>

#include "scene/Sprite.h"

// A sprite drawn in shades of grey by a fragment program of its own. It is drawn fully opaque: transparency and the
// vertex colour are ignored, as the screens that use it always have.
class GraySprite : public engine::Sprite {
public:
    static constexpr const char* kProgramName = "GraySprite";

    // Null when the picture cannot be used.
    static engine::Ref<GraySprite> create(const std::string& path);
    bool initWithTexture(engine::Texture* texture, const engine::Rect& rect) override;

    // The fragment program: grey = dot(rgb, (0.299, 0.587, 0.114)), alpha 1.
    static const char* fragmentSource();
};
