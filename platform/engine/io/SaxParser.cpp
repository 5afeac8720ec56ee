/*
 * Replays XML text as start, text and end calls on a delegate. The text is first parsed into a
 * complete tinyxml2 tree, and the tree is walked only once it has proved well formed with a single
 * top element. parseFile loads the bytes and hands them to parse, where Forwarder turns each visit
 * of the tree into a delegate call.
 */
#include "io/SaxParser.h"

#include <tinyxml2.h>

#include "core/Log.h"
#include "io/FileUtils.h"

namespace engine {

namespace {

// Keeps only a reference to the delegate, so it lives no longer than the parse call that makes it.
class Forwarder : public tinyxml2::XMLVisitor {
public:
    explicit Forwarder(SaxDelegate& delegate) : delegate_(delegate) {}

    bool VisitEnter(const tinyxml2::XMLElement& element, const tinyxml2::XMLAttribute* first) override {
        SaxDelegate::Attributes attributes;
        for (auto* a = first; a; a = a->Next()) attributes.emplace_back(a->Name(), a->Value());
        delegate_.startElement(element.Name(), attributes);
        // True lets tinyxml2 go on into the children and siblings; false would cut the walk short.
        return true;
    }
    bool VisitExit(const tinyxml2::XMLElement& element) override {
        delegate_.endElement(element.Name());
        return true;
    }
    bool Visit(const tinyxml2::XMLText& text) override {
        delegate_.text(text.Value());
        return true;
    }

private:
    SaxDelegate& delegate_;
};

}  // namespace

bool SaxParser::parse(SaxDelegate& delegate, std::string_view xml, const std::string& origin) {
    if (xml.size() > kMaxDocumentBytes) {
        logError("SaxParser: %s is too large (%zu bytes)", origin.c_str(), xml.size());
        return false;
    }
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        logError("SaxParser: %s is not well-formed XML: %s", origin.c_str(), document.ErrorStr());
        return false;
    }
    const auto* root = document.RootElement();
    // tinyxml2 itself accepts several top elements in a row, so that case is refused here, as is a
    // document holding only a comment, which has no root.
    if (!root || root->NextSiblingElement()) {
        logError("SaxParser: %s must hold exactly one top element", origin.c_str());
        return false;
    }
    Forwarder forwarder(delegate);
    document.Accept(&forwarder);
    return true;
}

bool SaxParser::parseFile(SaxDelegate& delegate, const std::string& name) {
    // Asked before reading, so that an oversized file is never loaded into memory.
    if (FileUtils::instance().getFileSize(name) > kMaxDocumentBytes) {
        logError("SaxParser: %s is too large", name.c_str());
        return false;
    }
    const auto bytes = FileUtils::instance().getFileData(name);
    if (!bytes) return false;
    return parse(delegate, std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), name);
}

}  // namespace engine
