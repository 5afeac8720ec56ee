/*
 * Builds a tree of dictionaries and arrays from the parser's events, using a stack of the
 * containers still open. Start tags push a container or choose where text is collected, text
 * events append to the pending key or value, and end tags store the finished value in the
 * innermost container. Both entry points hand out the same root, and nothing resets it or the
 * stack between parses.
 */
#include "app/util/ZNDictMaker.h"

#include <string_view>

#include "core/Log.h"

engine::Ref<engine::Dictionary> ZNDictMaker::dictionaryWithContentsOfXMLData(const char* data, unsigned int length) {
    if (data == nullptr) return {};
    if (!engine::SaxParser::parse(*this, std::string_view(data, length), "plist")) return {};
    return root_;
}

engine::Ref<engine::Dictionary> ZNDictMaker::dictionaryWithContentsOfFile(const char* path) {
    if (path == nullptr || !engine::SaxParser::parseFile(*this, path)) return {};
    return root_;
}

void ZNDictMaker::startElement(const std::string& name, const Attributes&) {
    reading_ = Reading::None;
    if (name == "dict") {
        auto dictionary = engine::Dictionary::create();
        // Only the first dict becomes the root; later ones are reached through their parent.
        if (!root_) root_ = dictionary;
        open(dictionary.get(), true);
    } else if (name == "array") {
        open(engine::Array::create().get(), false);
    } else if (name == "key") {
        key_.clear();
        reading_ = Reading::Key;
    } else if (name == "integer" || name == "real" || name == "string") {
        value_.clear();
        reading_ = Reading::Value;
    }
}

void ZNDictMaker::endElement(const std::string& name) {
    if (name == "dict" || name == "array") {
        close(name == "dict");
    } else if (name == "true" || name == "false") {
        place(engine::String::create(name == "true" ? "1" : "0").get());
    } else if (name == "integer" || name == "real" || name == "string") {
        place(engine::String::create(value_).get());
        value_.clear();
    }
    // With nothing being read, the whitespace between elements is ignored.
    reading_ = Reading::None;
}

void ZNDictMaker::text(const std::string& text) {
    if (reading_ == Reading::Key) {
        key_ += text;
    } else if (reading_ == Reading::Value) {
        ENGINE_ASSERT(open_.empty() || !open_.back().isDictionary || !key_.empty(), "key not found : <integer/real>");
        value_ += text;
    }
}

void ZNDictMaker::place(engine::Object* object) {
    if (open_.empty()) return;  // before the first dict: no container
    const Open& current = open_.back();
    if (current.isDictionary)
        static_cast<engine::Dictionary*>(current.container.get())->set(key_, object);
    else
        static_cast<engine::Array*>(current.container.get())->add(object);
}

void ZNDictMaker::open(engine::Object* container, bool isDictionary) {
    // Placing comes before pushing; the other way round the container would be added to itself.
    place(container);
    // The stack's own reference keeps alive a container that no parent took, such as an array
    // before the first dict.
    open_.push_back({engine::Ref<engine::Object>(container), isDictionary});
}

void ZNDictMaker::close(bool isDictionary) {
    for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
        if (it->isDictionary != isDictionary) continue;
        // The base of the iterator after the match points at the match itself, so it goes together
        // with everything opened inside it.
        open_.erase(std::next(it).base(), open_.end());
        return;
    }
}
