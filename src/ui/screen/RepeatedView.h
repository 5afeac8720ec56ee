#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Ref.h"
#include "screenfile/LoaderLibrary.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CCBHelper.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Node;
class ScreenFileReader;
}  // namespace engine

// Reads one screen file again and again with the same loaders, as CCBHelper::createNodeFromCCB does, but looks at the
// file and its style files only at the first read: a later change to them is seen by the next RepeatedFile.
class RepeatedFile {
public:
    RepeatedFile(std::string path, const std::vector<CCBHelper::NamedLoader>& loaders);
    ~RepeatedFile();
    RepeatedFile(const RepeatedFile&) = delete;
    RepeatedFile& operator=(const RepeatedFile&) = delete;

    // The root, or null (with a logged reason) when the file cannot be read.
    engine::Ref<engine::Node> read();

private:
    std::string path_;
    std::string rootClass_;
    engine::LoaderLibrary library_;
    std::unique_ptr<engine::ScreenFileReader> reader_;
};

// Screens of one class made as createView<Screen>() makes them, one after another from a single look at their file:
// the rows of a long list, which would otherwise look at the file and its style files once a row. The file is read at
// the first createView(); keep a RepeatedView no longer than the list it fills.
template <class Screen>
class RepeatedView {
public:
    RepeatedView()
        : file_(Screen::kScreenFile.path(), {{Screen::kScreenFile.className(), CCBLoader<Screen>::loader()}}) {}

    engine::Ref<Screen> createView() {
        engine::Ref<engine::Node> root = file_.read();
        if (auto* base = dynamic_cast<CCBBase*>(root.get())) base->onLoadCompleted();
        return engine::Ref<Screen>(dynamic_cast<Screen*>(root.get()));
    }

private:
    RepeatedFile file_;
};
