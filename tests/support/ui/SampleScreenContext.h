#pragma once

#include <string>
#include <vector>

#include "app/text/Language.h"
#include "core/Object.h"
#include "io/FileUtils.h"
#include "scene/Director.h"
#include "support/engine/GlTestContext.h"
#include "support/paths/SamplePaths.h"

// A GL context for tests of the game's screens at the design size, over the resources that the sample builder
// writes: their folder joins the search paths for the test, and the paths are put back after it. The sample's strings
// are read for the test, as a start of the game reads them, and emptied after it. A fixture that
// derives from it calls its SetUp first and its TearDown last.
class SampleScreenContext : public GlTestContext {
protected:
    void SetUp() override {
        GlTestContext::SetUp();
        engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
        savedSearchPaths_ = engine::FileUtils::instance().getSearchPaths();
        // Appended in place: the optimiser warns about the temporary of a "+".
        engine::FileUtils::instance().addSearchPath(std::string(VELTRANE_SAMPLE_ASSETS).append("/"), true);
        Language::readAnew();
    }
    void TearDown() override {
        Language::emptyIfMade();
        engine::FileUtils::instance().setSearchPaths(savedSearchPaths_);
        engine::AutoreleasePool::instance().drain();
        GlTestContext::TearDown();
    }

private:
    std::vector<std::string> savedSearchPaths_;
};
