/*
 * Turns layout XML into a LayoutDescription: a tree of nodes with their styles already merged in,
 * plus timelines made of keyed tracks. decode parses the text and hands the top element to
 * decodeLayout, which walks its children in document order and passes them to include,
 * defineStyle, decodeTimeline or decodeNode. Those calls share the styles_ table, so a style has
 * to be defined above whatever uses it, and an included file adds its styles to the same table. A
 * false return from a step ends the whole decode, and error_ holds the reason. Node attributes and
 * key values stay text here.
 */
#include "screenfile/LayoutDecoder.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace engine {

namespace {

using tinyxml2::XMLAttribute;
using tinyxml2::XMLElement;

constexpr const char* kLayoutElement = "layout";
constexpr const char* kIncludeElement = "include";
constexpr const char* kStyleElement = "style";
constexpr const char* kTimelineElement = "timeline";
constexpr const char* kTrackElement = "track";

// Compares ASCII ranges, so unlike std::isupper the result does not depend on the locale.
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }

// Node elements are capitalised ("Sprite"); the format's own elements are not ("style").
bool isNodeElement(const XMLElement* element) { return isUpper(element->Name()[0]); }

// "onClick", "onValueChanged": an attribute naming a handler.
bool isHandlerAttribute(const std::string& key) { return key.size() > 2 && key.starts_with("on") && isUpper(key[2]); }

// Overwrites in place or appends, so a key occurs once and keeps the position where it was first
// set. Merging styles relies on this: whoever calls last wins. With width=10 from a style and
// width=20 on the element, the list holds the single entry width=20.
void setAttribute(LayoutAttributes* attributes, const std::string& key, const std::string& value) {
    auto it = std::find_if(attributes->begin(), attributes->end(), [&](const auto& kv) { return kv.first == key; });
    if (it != attributes->end()) {
        it->second = value;
    } else {
        attributes->emplace_back(key, value);
    }
}

std::optional<float> parseNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // strtof stops at the first character it cannot use; requiring it to reach the end turns
    // "1.5s" into nullopt instead of 1.5.
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

// Names are matched exactly, case included, and an empty string matches none, so a key ending in a
// bare colon is an error.
std::optional<LayoutEase> parseEase(const std::string& text) {
    static const std::pair<const char*, LayoutEase> names[] = {{"linear", LayoutEase::Linear},
                                                               {"in", LayoutEase::In},
                                                               {"out", LayoutEase::Out},
                                                               {"inout", LayoutEase::InOut},
                                                               {"instant", LayoutEase::Instant}};
    for (const auto& [name, ease] : names) {
        if (text == name) return ease;
    }
    return std::nullopt;
}

std::optional<TrackProperty> parseProperty(const std::string& text) {
    static const std::pair<const char*, TrackProperty> names[] = {
        {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
        {"rotation", TrackProperty::Rotation}, {"opacity", TrackProperty::Opacity},
        {"visible", TrackProperty::Visible},   {"frame", TrackProperty::Frame}};
    for (const auto& [name, property] : names) {
        if (text == name) return property;
    }
    return std::nullopt;
}

// tinyxml2 returns null for an absent attribute, and building a std::string from null is
// undefined. Absent and empty attributes become the same here, so one empty() test covers both.
std::string text(const char* s) { return s ? s : ""; }

}  // namespace

// Null means the key is absent, which differs from a pointer to an empty value. The pointer leads
// into attributes and is good only until that list changes. On a decoded node, class, name, style
// and handler keys are not found here, because decodeNode takes them out.
const std::string* LayoutNode::attribute(const std::string& key) const {
    for (const auto& [k, v] : attributes) {
        if (k == key) return &v;
    }
    return nullptr;
}

// Passed down through the decoding calls so that fail names the file the element stands in, which
// for an included element is not the file given to decode.
struct LayoutDecoder::Source {
    std::string file;
};

LayoutDecoder::LayoutDecoder(FileReader reader) : reader_(std::move(reader)) {}

std::optional<LayoutDescription> LayoutDecoder::decode(const std::string& file, const std::string& text) {
    // Nothing carries over from an earlier call. The file itself starts the include stack, so an
    // include that leads back to it counts as a cycle.
    styles_.clear();
    includeStack_ = {file};
    error_.clear();
    Source source{file};
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        fail(source, document.ErrorLineNum(), std::string("not well-formed XML: ") + document.ErrorName());
        return std::nullopt;
    }
    LayoutDescription description;
    description.file = file;
    if (!decodeLayout(source, document.RootElement(), &description, 0)) return std::nullopt;
    return description;
}

// Decodes under the rules of an included file: the null output makes decodeLayout refuse nodes and
// timelines. The styles stay in styles_ only until the next decode or decodeStyleSheet clears
// them.
bool LayoutDecoder::decodeStyleSheet(const std::string& file, const std::string& text) {
    styles_.clear();
    includeStack_ = {file};
    error_.clear();
    Source source{file};
    tinyxml2::XMLDocument document;
    if (document.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
        return fail(source, document.ErrorLineNum(), std::string("not well-formed XML: ") + document.ErrorName());
    }
    return decodeLayout(source, document.RootElement(), nullptr, 0);
}

bool LayoutDecoder::fail(const Source& source, int line, const std::string& reason) {
    // The first reason wins, so a later call cannot replace the precise message. The constant
    // false lets a caller report and leave in one statement.
    if (error_.empty()) error_ = source.file + ":" + std::to_string(line) + ": " + reason;
    return false;
}

// A null out marks a file that may hold only styles and includes. depth counts includes, not
// nodes: 0 for the file given to decode, 1 for a file it includes.
bool LayoutDecoder::decodeLayout(Source& source, const XMLElement* layout, LayoutDescription* out, int depth) {
    if (!layout || std::string(layout->Name()) != kLayoutElement) {
        return fail(source, layout ? layout->GetLineNum() : 1, "the top element must be <layout>");
    }
    bool haveRoot = false;
    for (const XMLElement* e = layout->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const std::string name = e->Name();
        if (name == kIncludeElement) {
            if (!include(source, e, depth)) return false;
        } else if (name == kStyleElement) {
            if (!defineStyle(source, e)) return false;
        } else if (!out) {
            return fail(source, e->GetLineNum(), "an included file holds only styles and includes");
        } else if (name == kTimelineElement) {
            out->timelines.emplace_back();
            if (!decodeTimeline(source, e, &out->timelines.back())) return false;
        } else if (isNodeElement(e)) {
            if (haveRoot) return fail(source, e->GetLineNum(), "a layout has one root node");
            haveRoot = true;
            if (!decodeNode(source, e, &out->root, 0)) return false;
        } else {
            return fail(source, e->GetLineNum(), "unknown element <" + name + ">");
        }
    }
    // Checked after the loop because the root node may stand anywhere among the styles and
    // timelines. Files decoded without an output have no root to miss.
    if (out && !haveRoot) return fail(source, layout->GetLineNum(), "the layout has no root node");
    if (out) {
        const auto autoplays = std::count_if(out->timelines.begin(), out->timelines.end(),
                                             [](const LayoutTimeline& t) { return t.autoplay; });
        if (autoplays > 1) return fail(source, layout->GetLineNum(), "more than one timeline plays automatically");
    }
    return true;
}

bool LayoutDecoder::include(Source& source, const XMLElement* element, int depth) {
    const std::string file = text(element->Attribute("src"));
    if (file.empty()) return fail(source, element->GetLineNum(), "<include> needs src");
    if (depth + 1 > kMaxIncludeDepth) return fail(source, element->GetLineNum(), "includes nested too deeply");
    // Names are compared as written in src, so a cycle that spells a path in two ways is ended by
    // the depth limit above instead.
    if (std::find(includeStack_.begin(), includeStack_.end(), file) != includeStack_.end()) {
        return fail(source, element->GetLineNum(), "include cycle through " + file);
    }
    const std::optional<std::string> content = reader_ ? reader_(file) : std::nullopt;
    if (!content) return fail(source, element->GetLineNum(), "cannot read included " + file);
    tinyxml2::XMLDocument document;
    Source included{file};
    if (document.Parse(content->data(), content->size()) != tinyxml2::XML_SUCCESS) {
        // Reported against the included file, since the line number belongs to its text and not to
        // the file holding the <include>.
        fail(included, document.ErrorLineNum(), std::string("not well-formed XML: ") + document.ErrorName());
        return false;
    }
    // The stack holds only the files being decoded right now. Popping afterwards lets two siblings
    // include the same file, which merely defines its styles again.
    includeStack_.push_back(file);
    const bool ok = decodeLayout(included, document.RootElement(), nullptr, depth + 1);
    includeStack_.pop_back();
    return ok;
}

bool LayoutDecoder::defineStyle(Source& source, const XMLElement* element) {
    const std::string name = text(element->Attribute("name"));
    if (name.empty()) return fail(source, element->GetLineNum(), "<style> needs a name");
    if (element->FirstChildElement()) return fail(source, element->GetLineNum(), "<style> has no children");
    LayoutAttributes attributes;
    // Base styles are merged before the element's own attributes, so the own ones override them.
    // The result is a flat copy: redefining a base later does not change this style.
    if (!applyStyles(source, element, text(element->Attribute("style")), &attributes)) return false;
    for (const XMLAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
        const std::string key = a->Name();
        // These two keys describe the style itself and are not handed on to the nodes that use it.
        if (key != "name" && key != "style") setAttribute(&attributes, key, a->Value());
    }
    // A second style of the same name replaces the first entirely. To extend it instead, the new
    // one can list its own name in style, since the old entry is still there when the bases are
    // merged.
    styles_[name] = std::move(attributes);
    return true;
}

bool LayoutDecoder::applyStyles(Source& source, const XMLElement* element, const std::string& names,
                                LayoutAttributes* out) {
    std::istringstream words(names);
    std::string style;
    // Names are separated by whitespace and applied left to right, so in "base big" the values of
    // big win. An empty list succeeds and adds nothing.
    while (words >> style) {
        auto it = styles_.find(style);
        if (it == styles_.end()) return fail(source, element->GetLineNum(), "unknown style \"" + style + "\"");
        for (const auto& [key, value] : it->second) setAttribute(out, key, value);
    }
    return true;
}

bool LayoutDecoder::decodeNode(Source& source, const XMLElement* element, LayoutNode* out, int depth) {
    if (depth > kMaxNodeDepth) return fail(source, element->GetLineNum(), "nodes nested too deeply");
    out->kind = element->Name();
    out->line = element->GetLineNum();
    // A style named after a node kind applies to the nodes of that kind that follow it. It is the
    // weakest layer: with fontSize 20 from a Label style, 30 from a style the element names and 40
    // on the element, the node gets 40.
    if (auto it = styles_.find(out->kind); it != styles_.end()) out->attributes = it->second;
    if (!applyStyles(source, element, text(element->Attribute("style")), &out->attributes)) return false;
    for (const XMLAttribute* a = element->FirstAttribute(); a; a = a->Next()) {
        const std::string key = a->Name();
        if (key == "style") continue;
        setAttribute(&out->attributes, key, a->Value());
    }
    // Class, name and handlers may come from styles too; take them out of the plain attributes.
    LayoutAttributes plain;
    for (auto& [key, value] : out->attributes) {
        if (key == "class") {
            out->className = value;
        } else if (key == "name") {
            out->name = value;
        } else if (isHandlerAttribute(key)) {
            out->handlers.push_back({key, value});
        } else {
            plain.emplace_back(key, value);
        }
    }
    out->attributes = std::move(plain);
    for (const XMLElement* e = element->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (!isNodeElement(e)) {
            return fail(source, e->GetLineNum(), std::string("<") + e->Name() + "> is not allowed inside a node");
        }
        out->children.emplace_back();
        // The recursion appends only to the new child's own children, so the pointer to the last
        // element of this list stays valid throughout.
        if (!decodeNode(source, e, &out->children.back(), depth + 1)) return false;
    }
    return true;
}

bool LayoutDecoder::decodeTimeline(Source& source, const XMLElement* element, LayoutTimeline* out) {
    out->name = text(element->Attribute("name"));
    if (out->name.empty()) return fail(source, element->GetLineNum(), "<timeline> needs a name");
    const std::optional<float> length = parseNumber(text(element->Attribute("length")));
    // A length of 0 is accepted; its keys can then stand only at time 0.
    if (!length || *length < 0) return fail(source, element->GetLineNum(), "<timeline> needs a length in seconds");
    out->length = *length;
    const std::string autoplay = text(element->Attribute("autoplay"));
    if (autoplay != "" && autoplay != "true" && autoplay != "false") {
        return fail(source, element->GetLineNum(), "autoplay is true or false");
    }
    out->autoplay = autoplay == "true";
    for (const XMLElement* e = element->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::string(e->Name()) != kTrackElement) {
            return fail(source, e->GetLineNum(), std::string("<") + e->Name() + "> is not allowed in a timeline");
        }
        const std::string node = text(e->Attribute("node"));
        if (node.empty()) return fail(source, e->GetLineNum(), "<track> needs node");
        // Each attribute other than node becomes a track of its own, so one element with opacity
        // and scale gives two tracks sharing the node and line. Position is only a placeholder
        // until decodeTrack sets the real property.
        for (const XMLAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
            if (std::string(a->Name()) == "node") continue;
            out->tracks.push_back({node, TrackProperty::Position, {}, e->GetLineNum()});
            if (!decodeTrack(source, e, a->Name(), a->Value(), &out->tracks.back(), out->length)) return false;
        }
    }
    return true;
}

bool LayoutDecoder::decodeTrack(Source& source, const XMLElement* element, const std::string& property,
                                const std::string& keys, LayoutTrack* out, float length) {
    const std::optional<TrackProperty> kind = parseProperty(property);
    if (!kind) return fail(source, element->GetLineNum(), "unknown track property \"" + property + "\"");
    out->property = *kind;
    std::istringstream words(keys);
    std::string word;
    // Keys are split at whitespace, so a value cannot contain any. "0.5:10,20:out" becomes time
    // 0.5, value "10,20" and ease Out.
    while (words >> word) {
        const size_t colon = word.find(':');
        if (colon == std::string::npos) return fail(source, element->GetLineNum(), "a key is time:value[:ease]");
        LayoutKey key;
        const std::optional<float> time = parseNumber(word.substr(0, colon));
        std::string rest = word.substr(colon + 1);
        // The second colon starts the ease, so a value cannot contain a colon either. Without one,
        // the key keeps the ease LayoutKey starts with.
        if (const size_t second = rest.find(':'); second != std::string::npos) {
            const std::optional<LayoutEase> ease = parseEase(rest.substr(second + 1));
            if (!ease) return fail(source, element->GetLineNum(), "unknown ease in \"" + word + "\"");
            key.ease = *ease;
            rest.resize(second);
        }
        if (!time || *time < 0 || *time > length) {
            return fail(source, element->GetLineNum(), "key time out of the timeline in \"" + word + "\"");
        }
        // Equal times pass, so two keys may share one moment; only a step back is refused.
        if (!out->keys.empty() && *time < out->keys.back().time) {
            return fail(source, element->GetLineNum(), "key times must ascend");
        }
        key.time = *time;
        // The value is stored unchecked, whatever the property, and may be empty, as in "1:".
        key.value = rest;
        out->keys.push_back(std::move(key));
    }
    if (out->keys.empty()) return fail(source, element->GetLineNum(), "a track needs at least one key");
    return true;
}

}  // namespace engine
