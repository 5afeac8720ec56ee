/*
 * Walks the layout folder of the content, checks each layout it finds and writes those without a
 * problem to the asset root. copyTo drives the rest: layoutNames gives the names, readText loads
 * one file, check decodes it and looks up the files it refers to, and writeFile stores the text
 * unchanged. Between calls the object holds only the content path and the set of painted picture
 * names.
 */
#include "LayoutCopier.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "screenfile/LayoutDecoder.h"

namespace builder {

namespace {

constexpr const char* kLayoutFolder = "ccb";

std::optional<std::string> readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Nullopt means the file could not be opened; an empty file gives an empty string.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isPictureKey(const std::string& key) { return key == "file" || key.starts_with("background"); }

// Lists a parent before its children, so problems are reported in tree order. The pointers lead
// into the layout and hold only as long as it lives unchanged.
void collect(const engine::LayoutNode& node, std::vector<const engine::LayoutNode*>* out) {
    out->push_back(&node);
    for (const auto& child : node.children) collect(child, out);
}

bool writeFile(const std::filesystem::path& target, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    const std::filesystem::path temporary = target.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!(out << text)) return false;
    }
    // The block above closes the stream, so buffered text is flushed before the file gets its
    // final name.
    std::filesystem::rename(temporary, target, ec);
    return !ec;
}

}  // namespace

LayoutCopier::LayoutCopier(std::filesystem::path content, std::set<std::string> pictures)
    : content_(std::move(content)), pictures_(std::move(pictures)) {}

std::vector<std::string> LayoutCopier::layoutNames() const {
    std::vector<std::string> names;
    std::error_code ec;
    const std::filesystem::path folder = content_ / kLayoutFolder;
    if (!std::filesystem::is_directory(folder, ec)) return names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".ccbi") {
            names.push_back(std::filesystem::relative(entry.path(), content_).generic_string());
        }
    }
    // Directory iteration has no specified order; sorting gives the reports a stable one.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> LayoutCopier::check(const std::string& name, const std::string& text) const {
    engine::LayoutDecoder decoder([this](const std::string& file) { return readText(content_ / file); });
    std::optional<engine::LayoutDescription> layout = decoder.decode(name, text);
    if (!layout) {
        // Taken before the second attempt on the same decoder, so that the report tells why the
        // file is no layout. A file that decodes as a style sheet passes with none of the tests
        // below.
        const std::string error = decoder.error();
        if (decoder.decodeStyleSheet(name, text)) return {};
        return {error};
    }
    std::vector<std::string> problems;
    std::vector<const engine::LayoutNode*> nodes;
    collect(layout->root, &nodes);
    for (const engine::LayoutNode* node : nodes) {
        const std::string where = name + ":" + std::to_string(node->line) + ": ";
        for (const auto& [key, value] : node->attributes) {
            if (node->kind == "File" && key == "src" && !std::filesystem::is_regular_file(content_ / value)) {
                problems.push_back(where + "nested layout " + value + " is not in the content");
            }
            if (isPictureKey(key) && !pictures_.contains(value) &&
                !std::filesystem::is_regular_file(content_ / value)) {
                problems.push_back(where + "picture " + value + " is neither painted nor in the content");
            }
        }
    }
    return problems;
}

std::vector<std::string> LayoutCopier::copyTo(const std::filesystem::path& root) const {
    std::vector<std::string> problems;
    for (const std::string& name : layoutNames()) {
        const std::optional<std::string> text = readText(content_ / name);
        std::vector<std::string> found = text ? check(name, *text) : std::vector<std::string>{name + ": unreadable"};
        // An unreadable file has already put an entry in found, so *text is reached only when it
        // holds a value. A problem skips its own layout and the loop goes on.
        if (found.empty() && !writeFile(root / name, *text)) found.push_back(name + ": cannot be written");
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

}  // namespace builder
