/*
 * Turns a screen file into a live node tree in one recursive pass. readFile gets the text, decodes
 * it, builds the nodes depth first and then binds handlers, members and timelines. A nested file
 * goes through the same readFile while its parent is still being built, so an inner file is fully
 * bound before the outer one. fileStack_ and rootStack_ follow that recursion and must be back at
 * their earlier length when readFile returns. Two process-wide tables, one of file texts and one
 * of decoded descriptions, spare repeated work and are each guarded by a mutex. The first fault is
 * kept in error_ and unwinds the whole build as an empty result.
 */
#include "screenfile/ScreenFileReader.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Log.h"
#include "core/Missing.h"
#include "io/FileUtils.h"
#include "scene/Node.h"
#include "screenfile/Binding.h"
#include "screenfile/LayoutValues.h"
#include "screenfile/TimelinePlayer.h"

namespace engine {

namespace {

constexpr const char* kFileKind = "File";
constexpr const char* kSourceAttribute = "src";
constexpr const char* kRootNodeName = ".";

// Texts of screen files read before, by full path, with the identity, size and change times the file had then. A
// screen made again and again (every row of a long list) looks at its file and its style files each time to see
// whether they changed; a file whose status is as it was gives the text read before without being opened. File times
// may move in coarse steps, so a file changed shortly before it was read is not kept: a second change within the same
// step would leave its status as it was.
class ReadTexts {
public:
    // Past this many files the table starts afresh; the game's own screens stay well below it.
    static constexpr std::size_t kMostFiles = 512;
    // Age in whole seconds that both the modification and the status change time must have
    // reached. A file changed at second 100 and read at 101 is not kept; read at 102 it is.
    static constexpr time_t kSettledSeconds = 2;

    static ReadTexts& instance() {
        static ReadTexts texts;
        return texts;
    }

    // Gives a copy made under the lock, so a later keep() that replaces or clears entries cannot
    // disturb the caller's text. An entry with another status counts as absent and stays until
    // keep() overwrites it.
    std::optional<std::string> find(const std::string& path, const struct stat& status) {
        std::lock_guard lock(mutex_);
        const auto it = texts_.find(path);
        if (it == texts_.end() || !same(it->second.status, status)) return std::nullopt;
        return it->second.text;
    }

    void keep(const std::string& path, const struct stat& status, const std::string& text) {
        const time_t now = ::time(nullptr);
        // A time in the future gives a negative difference and is refused too, so a file stamped
        // ahead of the clock is opened on each read until the clock has passed it.
        if (now - status.st_mtim.tv_sec < kSettledSeconds || now - status.st_ctim.tv_sec < kSettledSeconds) return;
        std::lock_guard lock(mutex_);
        // Replacing the text of a known path does not grow the table, so it never triggers the
        // clearing. With 512 files held, a 513th path empties the table and becomes its sole
        // entry.
        if (texts_.size() >= kMostFiles && !texts_.contains(path)) texts_.clear();
        texts_[path] = {status, text};
    }

private:
    struct Entry {
        struct stat status;
        std::string text;
    };
    // Device and inode tell a file put in place under the same path from the one read before, even
    // when size and modification time agree. The change time also catches an edit after which the
    // modification time was set back.
    static bool same(const struct stat& a, const struct stat& b) {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
               a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
               a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
    }
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> texts_;
};

// Refuses directories, pipes and devices, whose size says nothing about what a read would give.
// The limit is inclusive: 1048576 bytes pass, 1048577 do not. The sign is tested before the cast
// to an unsigned type.
bool readableSize(const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_size >= 0 &&
           static_cast<std::uintmax_t>(status.st_size) <= ScreenFileReader::kMaxFileBytes;
}

// The file is looked up along the search paths once; unless its status shows the text read before, it is opened,
// measured and read in one go.
std::optional<std::string> readResource(const std::string& file) {
    const std::string path = FileUtils::instance().fullPathForFilename(file);
    if (path.empty()) return std::nullopt;
    struct stat before {};
    // This first status serves the lookup and rejects unfit files without opening them.
    if (::stat(path.c_str(), &before) != 0 || !readableSize(before)) return std::nullopt;
    ReadTexts& known = ReadTexts::instance();
    if (std::optional<std::string> text = known.find(path, before)) return text;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> text;
    struct stat status {};
    // Measured again through the descriptor, because the path may have come to name another file
    // since the stat above. The text is kept with this second status, the one that belongs to the
    // bytes actually read.
    if (::fstat(fd, &status) == 0 && readableSize(status)) {
        std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
        std::size_t done = 0;
        // One read may give fewer bytes than asked for, so reading goes on from where the last one
        // ended. If the data ends early, done stays below the size and the result is empty rather
        // than a cut-off text. A file of zero bytes skips the loop and gives an empty text, which
        // is distinct from no text.
        while (done < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<std::size_t>(n);
        }
        if (done == bytes.size()) text = std::move(bytes);
    }
    ::close(fd);
    if (text) known.keep(path, status, *text);
    return text;
}

// Screen files decoded before, by name, with the texts they were decoded from: the file's own and those of the style
// files it included (nothing for one that could not be read). A screen made many times (a row of a list) is decoded
// once; a file or style file whose text has changed since is decoded again. Decoding depends on nothing else.
class DecodedFiles {
public:
    using Texts = std::vector<std::pair<std::string, std::optional<std::string>>>;
    // Past this many files the table starts afresh; the game's own screens stay well below it.
    static constexpr std::size_t kMostFiles = 512;

    static DecodedFiles& instance() {
        static DecodedFiles files;
        return files;
    }

    // Gives null unless the file's own text and every recorded include still match. The includes
    // are asked from the caller's reader, so a reader with another source of texts cannot be given
    // a description decoded from different ones.
    std::shared_ptr<const LayoutDescription> find(const std::string& file, const std::string& text,
                                                  const LayoutDecoder::FileReader& reader) {
        Texts includes;
        std::shared_ptr<const LayoutDescription> description;
        {
            // The lock covers just the copying of the entry. The reader is called after it is
            // released, since it may go to the disk and would otherwise hold up other threads that
            // want a description.
            std::lock_guard lock(mutex_);
            const auto it = files_.find(file);
            if (it == files_.end() || it->second.text != text) return nullptr;
            includes = it->second.includes;
            description = it->second.description;
        }
        for (const auto& [name, known] : includes) {
            // Compares optionals, so an include that was missing at decode time matches while it
            // is still missing, and its later appearance causes a new decode.
            if (reader(name) != known) return nullptr;
        }
        return description;
    }

    void keep(const std::string& file, std::string text, Texts includes,
              std::shared_ptr<const LayoutDescription> description) {
        std::lock_guard lock(mutex_);
        if (files_.size() >= kMostFiles && !files_.contains(file)) files_.clear();
        files_[file] = {std::move(text), std::move(includes), std::move(description)};
    }

private:
    struct Entry {
        std::string text;
        Texts includes;
        std::shared_ptr<const LayoutDescription> description;
    };
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> files_;
};

// Picks the variant alternative by the property: a Point for position and scale, a float for
// rotation and opacity, a bool for visibility, a string for a frame. applyKey in the timeline
// player takes out the same alternative with std::get, which throws on a mismatch, so the two
// switches must change together. Text that does not parse, or an empty frame name, gives nothing
// and fails the load.
std::optional<TimelinePlayer::Value> keyValue(TrackProperty property, const std::string& text) {
    switch (property) {
        case TrackProperty::Position:
        case TrackProperty::Scale:
            if (auto p = layoutvalues::pair(text)) return *p;
            return std::nullopt;
        case TrackProperty::Rotation:
            if (auto r = layoutvalues::number(text)) return *r;
            return std::nullopt;
        case TrackProperty::Opacity:
            if (auto o = layoutvalues::byte(text)) return static_cast<float>(*o);
            return std::nullopt;
        case TrackProperty::Visible:
            if (auto v = layoutvalues::boolean(text)) return *v;
            return std::nullopt;
        case TrackProperty::Frame:
            if (!text.empty()) return text;
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// What one file gathers while it is built; each nested file has its own. The pointers own nothing:
// descriptions belong to the decoded file that readFile holds, and nodes to the tree under
// construction.
struct ScreenFileReader::FileBuild {
    std::string file;
    Node* root = nullptr;
    struct Named {
        const LayoutNode* description;
        Node* node;
        NodeLoader* loader;
    };
    // A node is entered after its attributes are applied and before its children are built, so the
    // root is the front element. buildTimelines relies on this.
    std::vector<Named> nodes;  // every built node of this file, in document order
    // By the names of the file's description, which outlives the build.
    std::unordered_map<std::string_view, Named> byName;
    std::string rootClassName;  // when given, the class of the root instead of the file's own
};

ScreenFileReader::ScreenFileReader(const LoaderLibrary& library) : library_(library), reader_(readResource) {}

ScreenFileReader::~ScreenFileReader() = default;

// Wraps the reader in use at the moment of the call, so setFileReader() called afterwards drops
// the kept texts along with the wrapper. The table sits behind a shared pointer, so copies of the
// function share it. A failed read is remembered as well: a file missing the first time stays
// missing for this reader.
void ScreenFileReader::keepReadTexts() {
    using Texts = std::unordered_map<std::string, std::optional<std::string>>;
    reader_ = [read = std::move(reader_), texts = std::make_shared<Texts>()](const std::string& file) {
        auto known = texts->find(file);
        if (known == texts->end()) known = texts->emplace(file, read ? read(file) : std::nullopt).first;
        return known->second;
    };
}

bool ScreenFileReader::fail(const std::string& file, int line, const std::string& reason) {
    if (error_.empty()) error_ = (line > 0 ? file + ":" + std::to_string(line) : file) + ": " + reason;
    return false;
}

// The stacks and the error are members shared by the recursive calls, so each read begins by
// clearing them. A file that could not be read, nested ones included, is logged through
// logMissing, other faults through logError.
Ref<Node> ScreenFileReader::readNodeGraph(const std::string& file, const std::string& rootClassName) {
    error_.clear();
    fileMissing_ = false;
    fileStack_.clear();
    rootStack_.clear();
    Built built = readFile(file, rootClassName, rootReference_);
    if (!built.node) {
        if (fileMissing_) {
            logMissing("screen file %s not loaded: %s", file.c_str(), error_.c_str());
        } else {
            logError("screen file %s not loaded: %s", file.c_str(), error_.c_str());
        }
        return nullptr;
    }
    return built.node;
}

ScreenFileReader::Built ScreenFileReader::readFile(const std::string& file, const std::string& className,
                                                   const Size& reference) {
    // The stack holds the files that enclose this one, so eight files may be open inside each
    // other and a ninth is refused.
    if (fileStack_.size() >= kMaxNesting) return fail(file, 0, "files nested too deeply"), Built{};
    // Only enclosing files count: A holding B holding A is refused, while A holding B twice side
    // by side is fine, since the first B has left the stack by then. Names are compared as
    // written.
    if (std::find(fileStack_.begin(), fileStack_.end(), file) != fileStack_.end()) {
        return fail(file, 0, "the file contains itself"), Built{};
    }
    const std::optional<std::string> text = reader_ ? reader_(file) : std::nullopt;
    if (!text) {
        // Must come before fail(), which fills error_ and would make this test false.
        fileMissing_ = error_.empty();
        return fail(file, 0, "missing, unreadable or too large"), Built{};
    }
    // This shared pointer keeps the description alive to the end of the build, even if the table
    // of decoded files is cleared meanwhile. The build keeps pointers and string views into it.
    const std::shared_ptr<const LayoutDescription> description = decode(file, *text);
    if (!description) return {};

    // From here to the pop there is no early return, so both stacks are restored on failure as
    // well. The returns above happen before anything is pushed.
    fileStack_.push_back(file);
    const size_t roots = rootStack_.size();
    FileBuild build{file};
    build.rootClassName = className;
    Built root = buildNode(build, description->root, reference);
    // Handlers first: the root hears that its members are all offered last, and lets its declarations go then, so
    // that one declaration serves both.
    const bool ok = root.node && bindHandlers(build) && bindMembers(build) && buildTimelines(build, *description);
    // Done after the binding, because nearestRoot must still find this file's own root on the
    // stack. It also drops the pointer to a root whose build failed and whose node is already
    // released.
    rootStack_.resize(roots);
    fileStack_.pop_back();
    return ok ? root : Built{};
}

// A description is shared by all screens made from the same texts, hence const: whatever differs
// between two screens belongs in FileBuild or in the nodes.
std::shared_ptr<const LayoutDescription> ScreenFileReader::decode(const std::string& file, const std::string& text) {
    DecodedFiles& decoded = DecodedFiles::instance();
    if (auto known = decoded.find(file, text, reader_)) return known;
    DecodedFiles::Texts includes;
    // Each include the decoder asks for is recorded with the text it got, or with nothing when it
    // had none. That list is what DecodedFiles::find checks later; an include left out of it could
    // change without being noticed.
    LayoutDecoder decoder([this, &includes](const std::string& name) {
        std::optional<std::string> included = reader_(name);
        includes.emplace_back(name, included);
        return included;
    });
    std::optional<LayoutDescription> description = decoder.decode(file, text);
    if (!description) {
        if (error_.empty()) error_ = decoder.error();
        return nullptr;
    }
    auto shared = std::make_shared<const LayoutDescription>(std::move(*description));
    decoded.keep(file, text, std::move(includes), shared);
    return shared;
}

ScreenFileReader::Built ScreenFileReader::buildNode(FileBuild& build, const LayoutNode& description,
                                                    const Size& reference) {
    if (description.kind == kFileKind) return buildNested(build, description, reference);
    NodeLoader* loader = library_.find(description.kind);
    if (!loader) {
        return fail(build.file, description.line, "unknown node kind <" + description.kind + ">"), Built{};
    }
    // build.root is still null only for the first node of the file, so a class given from outside
    // replaces the root's class and leaves the descendants alone. For a nested file it is the
    // class written on the <File> node.
    const std::string& className =
        !build.root && !build.rootClassName.empty() ? build.rootClassName : description.className;
    if (!className.empty()) {
        if (NodeLoader* custom = library_.find(className)) {
            // A class without a loader is no fault: the loader of the node's kind stays in use and
            // a log line tells of it.
            loader = custom;
        } else {
            log("screen file %s:%d: no loader for class %s, made as %s", build.file.c_str(), description.line,
                className.c_str(), description.kind.c_str());
        }
    }
    Built built{loader->createNode(), loader};
    if (!built.node) return fail(build.file, description.line, "the loader made no node"), Built{};
    // Set before the children are built, so that a nested file among them finds this root on the
    // stack and can hand its members and handlers to it.
    if (!build.root) {
        build.root = built.node.get();
        rootStack_.push_back(build.root);
    }
    // Attributes come before children, because each child gets this node's content size as its
    // reference. For a node that its attributes made 400 wide, the children measure against 400.
    if (!applyAttributes(build, description, built, reference, false)) return {};
    for (const LayoutNode& child : description.children) {
        Built part = buildNode(build, child, built.node->getContentSize());
        if (!part.node) return {};
        // The child's own attributes have been applied by now, so the z order and tag passed here
        // are the ones they set.
        built.node->addChild(part.node, part.node->getZOrder(), part.node->getTag());
    }
    // Called once all children are attached, for loader work that needs them; setProperty above
    // ran while the node had none of its children from the file.
    built.loader->childrenBuilt(built.node.get());
    return built;
}

// The nested file is complete, its timelines included, before the attributes of the <File> node
// are applied to its root. They go through the loader of that root, so they come on top of what
// the nested file set itself.
ScreenFileReader::Built ScreenFileReader::buildNested(FileBuild& build, const LayoutNode& description,
                                                      const Size& reference) {
    const std::string* source = description.attribute(kSourceAttribute);
    if (!source || source->empty()) return fail(build.file, description.line, "<File> needs src"), Built{};
    if (!description.children.empty()) {
        return fail(build.file, description.line, "<File> has no children of its own"), Built{};
    }
    if (!build.root) return fail(build.file, description.line, "the root node cannot be a <File>"), Built{};
    Built nested = readFile(*source, description.className, reference);
    if (!nested.node) return {};
    if (!applyAttributes(build, description, nested, reference, true)) return {};
    return nested;
}

// Also registers the node: every one goes into nodes, and a named one into byName too. For a
// <File>, src is skipped since the reader has used it already and it is no property of the node
// made.
bool ScreenFileReader::applyAttributes(FileBuild& build, const LayoutNode& description, const Built& built,
                                       const Size& reference, bool skipSource) {
    for (const auto& [key, value] : description.attributes) {
        if (skipSource && key == kSourceAttribute) continue;
        switch (built.loader->setProperty(built.node.get(), key, value, reference)) {
            case PropertyResult::Applied:
                break;
            case PropertyResult::Unknown:
                return fail(build.file, description.line,
                            "<" + description.kind + "> has no attribute \"" + key + "\"");
            case PropertyResult::BadValue:
                return fail(build.file, description.line, "bad value \"" + value + "\" for \"" + key + "\"");
        }
    }
    const FileBuild::Named named{&description, built.node.get(), built.loader};
    build.nodes.push_back(named);
    if (description.name.empty()) return true;
    if (description.name == kRootNodeName) return fail(build.file, description.line, "\".\" names the root");
    // Names are unique within one file. A nested file has its own FileBuild, so the same name may
    // appear in both.
    if (!build.byName.emplace(std::string_view(description.name), named).second) {
        return fail(build.file, description.line, "the name \"" + description.name + "\" is used twice");
    }
    built.node->setName(description.name);
    return true;
}

// Searches from the innermost root outwards. Members and handlers are looked up separately, so a
// root that takes just one of them leaves the other to an enclosing root.
Node* ScreenFileReader::nearestRoot(FileBuild&, bool wantsMembers) const {
    for (auto it = rootStack_.rbegin(); it != rootStack_.rend(); ++it) {
        const bool fits = wantsMembers ? dynamic_cast<MemberAssigner*>(*it) != nullptr
                                       : dynamic_cast<HandlerResolver*>(*it) != nullptr;
        if (fits) return *it;
    }
    return nullptr;
}

bool ScreenFileReader::bindMembers(FileBuild& build) {
    Node* root = nearestRoot(build, true);
    if (!root) return true;
    auto* assigner = dynamic_cast<MemberAssigner*>(root);
    for (const auto& named : build.nodes) {
        // The answer is not checked, since a name may serve a timeline alone and be no member of
        // the screen.
        if (!named.description->name.empty()) assigner->assignMember(root, named.description->name, named.node);
    }
    // Only a file's own root hears that its loading is over: an enclosing root still has its own file to come.
    if (root == build.root && !assigner->membersAssigned(build.file))
        return fail(build.file, 0, "a required member is missing or of another kind");
    return true;
}

bool ScreenFileReader::bindHandlers(FileBuild& build) {
    Node* root = nearestRoot(build, false);
    auto* resolver = dynamic_cast<HandlerResolver*>(root);
    for (const auto& named : build.nodes) {
        for (const LayoutHandler& handler : named.description->handlers) {
            // Without any resolver the function is empty and each handler is logged like an
            // unknown one. An undeclared handler lets the load go on, while an event the node's
            // loader does not accept ends it.
            ControlHandler function = resolver ? resolver->resolveHandler(root, handler.name) : nullptr;
            if (!function) {
                log("screen file %s:%d: no handler %s for %s", build.file.c_str(), named.description->line,
                    handler.name.c_str(), handler.event.c_str());
                continue;
            }
            if (!named.loader->bindHandler(named.node, handler.event, std::move(function))) {
                return fail(build.file, named.description->line,
                            "<" + named.description->kind + "> has no event " + handler.event);
            }
        }
    }
    return true;
}

// Turns the key texts into typed values once, so playing needs no parsing. Tracks can name nodes
// of this file, including a <File> node by its own name, but not nodes inside the nested file. A
// file without timelines leaves the root's user object untouched.
bool ScreenFileReader::buildTimelines(FileBuild& build, const LayoutDescription& description) {
    if (description.timelines.empty()) return true;
    auto player = TimelinePlayer::create(build.root);
    for (const LayoutTimeline& timeline : description.timelines) {
        TimelinePlayer::Timeline built{timeline.name, timeline.length, {}};
        for (const LayoutTrack& track : timeline.tracks) {
            const FileBuild::Named* named = nullptr;
            if (track.node == kRootNodeName) {
                named = &build.nodes.front();
            } else if (auto it = build.byName.find(track.node); it != build.byName.end()) {
                named = &it->second;
            }
            if (!named) return fail(build.file, track.line, "no node named \"" + track.node + "\"");
            TimelinePlayer::Track keys{named->node, track.property, {}, named->loader};
            for (const LayoutKey& key : track.keys) {
                std::optional<TimelinePlayer::Value> value = keyValue(track.property, key.value);
                if (!value) return fail(build.file, track.line, "bad key value \"" + key.value + "\"");
                keys.keys.push_back({key.time, std::move(*value), key.ease});
            }
            built.tracks.push_back(std::move(keys));
        }
        player->addTimeline(std::move(built));
        if (timeline.autoplay) player->setAutoplay(timeline.name);
    }
    // The player is attached after all tracks have resolved, so a fault above leaves the root
    // without a half-filled one. TimelinePlayer::of finds it through this user object.
    build.root->setUserObject(player);
    if (!player->getAutoplay().empty()) player->runTimeline(player->getAutoplay());
    return true;
}

}  // namespace engine
