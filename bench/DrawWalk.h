#pragma once

#include <string>

#include "app/text/Language.h"
#include "io/FileUtils.h"
#include "render/GL.h"
#include "render/MatrixStack.h"
#include "render/QuadBatch.h"
#include "scene/Director.h"
#include "scene/Node.h"
#include "support/paths/SamplePaths.h"

// The frames of the town and the battle drawn as the game draws them between screenshots: every visit, quad and
// draw call of the tree, the HUD's included, with rasterising scissored away.
namespace drawwalk {

// The sample world's screens, pictures and texts, as a start of the game finds them.
inline void useSampleScreens() {
    static const bool ready = [] {
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        engine::FileUtils::instance().addSearchPath(std::string(VELTRANE_SAMPLE_ASSETS).append("/"), true);
        Language::readAnew();
        return true;
    }();
    (void)ready;
}

inline void drawWithoutRasterising(engine::Node* root) {
    engine::Director::instance().setRasterizing(false);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 0, 0);
    engine::MatrixStack::instance().loadIdentity();
    root->visit();
    engine::QuadBatch::instance().flush();
    glDisable(GL_SCISSOR_TEST);
    engine::Director::instance().setRasterizing(true);
}

}  // namespace drawwalk
