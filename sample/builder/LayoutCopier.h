#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace builder {

// Copies the screen layouts of the content (every file under content/ccb/) to the asset root, after decoding each
// one as the game will. A layout that does not decode, that nests a layout the content lacks, or that names a
// picture which is neither painted by the recipe nor a content file, is reported and stops the build: a layout
// fault found here never reaches a journey as a null screen or a "[Missing]" line.
class LayoutCopier {
public:
    LayoutCopier(std::filesystem::path content, std::set<std::string> pictures);

    // Returns the problems found, one line each; nothing was copied of a layout with a problem.
    std::vector<std::string> copyTo(const std::filesystem::path& root) const;
    // The asset names of the layouts found ("ccb/common/confirmView.ccbi").
    std::vector<std::string> layoutNames() const;

private:
    std::vector<std::string> check(const std::string& name, const std::string& text) const;

    std::filesystem::path content_;
    std::set<std::string> pictures_;
};

}  // namespace builder
