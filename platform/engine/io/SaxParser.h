#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Receives the events of an XML document in document order.
class SaxDelegate {
public:
    using Attributes = std::vector<std::pair<std::string, std::string>>;
    virtual ~SaxDelegate() = default;
    // Attributes in the order written, entities decoded.
    virtual void startElement(const std::string& name, const Attributes& attributes) = 0;
    virtual void endElement(const std::string& name) = 0;
    // A run of character data (CDATA included), entities decoded; whitespace is kept as written.
    virtual void text(const std::string& text) = 0;
};

// Event-style reading of XML text, for the plist and markup readers. A document that is not well formed gives false,
// a log line with the reason, and no events at all, so a delegate never sees half a document.
class SaxParser {
public:
    static constexpr std::size_t kMaxDocumentBytes = 64u << 20;

    // `origin` names the document in log lines.
    static bool parse(SaxDelegate& delegate, std::string_view xml, const std::string& origin = "text");
    // Reads a resource through FileUtils and parses it.
    static bool parseFile(SaxDelegate& delegate, const std::string& name);
};

}  // namespace engine
