/*
 * Sets up one library and one reader in the constructor and uses them for each read, so the
 * registration of loaders is paid once.
 */
#include "ui/screen/RepeatedView.h"

#include "scene/Director.h"
#include "screenfile/ScreenFileReader.h"

RepeatedFile::RepeatedFile(std::string path, const std::vector<CCBHelper::NamedLoader>& loaders)
    : path_(std::move(path)) {
    for (const CCBHelper::NamedLoader& entry : loaders) {
        if (entry.loader) library_.registerLoader(entry.className, entry.loader);
    }
    rootClass_ = loaders.empty() || !loaders.front().loader ? "" : loaders.front().className;
    reader_ = std::make_unique<engine::ScreenFileReader>(library_);
    reader_->setRootReferenceSize(engine::Director::instance().getDesignResolutionSize());
    reader_->keepReadTexts();
}

// Defined here because the header only declares ScreenFileReader, and unique_ptr needs the
// complete type to delete it.
RepeatedFile::~RepeatedFile() = default;

engine::Ref<engine::Node> RepeatedFile::read() { return reader_->readNodeGraph(path_, rootClass_); }
