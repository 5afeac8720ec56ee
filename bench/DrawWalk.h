#pragma once

#include <malloc.h>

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

// The software renderer keeps each draw's state in blocks that it frees at every flush. With the allocator's default
// trimming, whether those pages go back to the system and fault in again at the next draw depends on what else lies
// at the top of the heap, left there by whatever ran before in the process: the same battle frame took from none to
// over a thousand page faults a frame. While one of these lives, freed memory stays with the process, so that a frame
// measures its own work; the default trimming comes back after it.
class KeptFreeMemory {
public:
    KeptFreeMemory() { mallopt(M_TRIM_THRESHOLD, kKeptBytes); }
    ~KeptFreeMemory() { mallopt(M_TRIM_THRESHOLD, kDefaultTrimBytes); }
    KeptFreeMemory(const KeptFreeMemory&) = delete;
    KeptFreeMemory& operator=(const KeptFreeMemory&) = delete;

private:
    static constexpr int kKeptBytes = 256 << 20;
    static constexpr int kDefaultTrimBytes = 128 << 10;
};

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
