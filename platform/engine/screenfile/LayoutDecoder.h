#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "screenfile/LayoutDescription.h"

namespace tinyxml2 {
class XMLElement;
}

namespace engine {

// Turns the text of a screen file into a LayoutDescription (the format is described in docs/screenfile.md).
// Styles are merged into each node's attributes here, and included style files are read through the given
// function, so node building never sees a style. Any fault gives nothing and a reason naming the file and line.
class LayoutDecoder {
public:
    // Returns the text of a file named from the resource root, or nothing when it cannot be read.
    using FileReader = std::function<std::optional<std::string>(const std::string& file)>;
    static constexpr int kMaxIncludeDepth = 8;
    static constexpr int kMaxNodeDepth = 64;

    explicit LayoutDecoder(FileReader reader);

    std::optional<LayoutDescription> decode(const std::string& file, const std::string& text);
    // Checks a file of styles and includes only, as <include> reads it.
    bool decodeStyleSheet(const std::string& file, const std::string& text);
    // Why the last decode failed: "<file>:<line>: <reason>".
    const std::string& error() const { return error_; }

private:
    struct Source;
    bool decodeLayout(Source& source, const tinyxml2::XMLElement* layout, LayoutDescription* out, int depth);
    bool include(Source& source, const tinyxml2::XMLElement* element, int depth);
    bool defineStyle(Source& source, const tinyxml2::XMLElement* element);
    bool applyStyles(Source& source, const tinyxml2::XMLElement* element, const std::string& names,
                     LayoutAttributes* out);
    bool decodeNode(Source& source, const tinyxml2::XMLElement* element, LayoutNode* out, int depth);
    bool decodeTimeline(Source& source, const tinyxml2::XMLElement* element, LayoutTimeline* out);
    bool decodeTrack(Source& source, const tinyxml2::XMLElement* element, const std::string& property,
                     const std::string& keys, LayoutTrack* out, float length);
    bool fail(const Source& source, int line, const std::string& reason);

    FileReader reader_;
    std::map<std::string, LayoutAttributes> styles_;
    std::vector<std::string> includeStack_;
    std::string error_;
};

}  // namespace engine
