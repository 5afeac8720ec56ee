#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "screenfile/LayoutDecoder.h"
#include "screenfile/LoaderLibrary.h"

namespace engine {

class Node;

// Builds the node tree of a screen file. Files are named from the resource root ("ccb/common/confirmView.ccbi")
// and decoded by LayoutDecoder; this class makes the nodes through the library's loaders, loads nested files,
// binds named members and handlers to the document root, and gives the root a TimelinePlayer when the file has
// timelines.
//
// Members and handlers of a file go to its own root when that root implements MemberAssigner or HandlerResolver,
// else to the nearest enclosing file's root that does, so a plain nested panel's buttons reach the screen that
// embeds it. Any fault (unreadable or malformed file, unknown kind or attribute, bad value, a handler on a node
// that has no such event) gives null and one error line naming the file.
class ScreenFileReader {
public:
    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    static constexpr int kMaxNesting = 8;

    explicit ScreenFileReader(const LoaderLibrary& library);
    ~ScreenFileReader();

    // rootClassName, when given, names the root's class whatever the file says (as the class of a nested file
    // does), so a screen's file need not repeat the class its loader is registered under.
    Ref<Node> readNodeGraph(const std::string& file, const std::string& rootClassName = "");
    // The size that "%" lengths of a root node refer to (the design resolution); zero by default.
    void setRootReferenceSize(const Size& size) { rootReference_ = size; }
    // Where file text comes from; the resource files by default.
    void setFileReader(LayoutDecoder::FileReader reader) { reader_ = std::move(reader); }
    // From now on each file is read once over the reader's life: a later read of the same name, the style files
    // included, gives the text read the first time. For a reader that makes one screen many times in a row (the rows
    // of a list) and need not look at its files again for each.
    void keepReadTexts();

private:
    struct FileBuild;
    struct Built {
        Ref<Node> node;
        NodeLoader* loader = nullptr;
    };
    Built readFile(const std::string& file, const std::string& className, const Size& reference);
    // The file's description, decoded from its text or known from an earlier decode of the same texts.
    std::shared_ptr<const LayoutDescription> decode(const std::string& file, const std::string& text);
    Built buildNode(FileBuild& build, const LayoutNode& description, const Size& reference);
    Built buildNested(FileBuild& build, const LayoutNode& description, const Size& reference);
    bool applyAttributes(FileBuild& build, const LayoutNode& description, const Built& built, const Size& reference,
                         bool skipSource);
    bool bindMembers(FileBuild& build);
    bool bindHandlers(FileBuild& build);
    bool buildTimelines(FileBuild& build, const LayoutDescription& description);
    Node* nearestRoot(FileBuild& build, bool wantsMembers) const;
    bool fail(const std::string& file, int line, const std::string& reason);

    const LoaderLibrary& library_;
    LayoutDecoder::FileReader reader_;
    Size rootReference_;
    std::vector<std::string> fileStack_;
    std::vector<Node*> rootStack_;
    std::string error_;
    bool fileMissing_ = false;  // the first fault was a file that cannot be read
};

}  // namespace engine
