/*
 * Builds a loader library for a single read, fills it with the given loaders and hands it to a
 * reader that returns the root of the node graph; the single-loader form wraps its arguments into
 * a list of one.
 */
#include "ui/screen/CCBHelper.h"

#include "scene/Director.h"
#include "screenfile/LoaderLibrary.h"
#include "screenfile/ScreenFileReader.h"

engine::Ref<engine::Node> CCBHelper::createNodeFromCCB(const std::string& path, const std::string& className,
                                                       engine::NodeLoader* loader) {
    return createNodeFromCCB(path, {{className, loader}});
}

engine::Ref<engine::Node> CCBHelper::createNodeFromCCB(const std::string& path,
                                                       const std::vector<NamedLoader>& loaders) {
    engine::LoaderLibrary library;
    for (const NamedLoader& entry : loaders) {
        if (entry.loader) library.registerLoader(entry.className, entry.loader);
    }
    engine::ScreenFileReader reader(library);
    reader.setRootReferenceSize(engine::Director::instance().getDesignResolutionSize());
    // Only the first entry counts: if its loader is null the root class stays empty, even when
    // later entries were registered.
    const std::string rootClass = loaders.empty() || !loaders.front().loader ? "" : loaders.front().className;
    return reader.readNodeGraph(path, rootClass);
}
