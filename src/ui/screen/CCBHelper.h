#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "scene/Node.h"
#include "screenfile/NodeLoader.h"

// Loads screen files. Each call reads with a fresh loader library holding the engine's loaders and the ones given,
// and no owner: every member and handler whose target is the document root reaches the root, which is the screen
// object itself. Paths are named from the resource root ("ccb/common/confirmView.ccbi"); "%" lengths of the root
// are measured against the design resolution.
class CCBHelper {
public:
    struct NamedLoader {
        std::string className;
        engine::Ref<engine::NodeLoader> loader;
    };

    // The root, or null (with a logged reason) when the file cannot be read. The loader, when given, is registered
    // under the class name, which also names the root's class.
    static engine::Ref<engine::Node> createNodeFromCCB(const std::string& path, const std::string& className,
                                                       engine::NodeLoader* loader);
    // For files that embed others with classes of their own; the first entry names the root's class. One loader
    // may serve several class names; entries without a loader are skipped.
    static engine::Ref<engine::Node> createNodeFromCCB(const std::string& path,
                                                       const std::vector<NamedLoader>& loaders);
};
