#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "core/Value.h"
#include "io/SaxParser.h"

// Reads property-list XML into an engine dictionary. Every value becomes a string: string, integer and real
// elements keep their text unconverted, true and false become "1" and "0"; date and data elements are dropped.
// A key delivered in several pieces of text is collected whole; a value or array before the first dict has no
// container and is ignored. Lives for one parse.
class ZNDictMaker : public engine::SaxDelegate {
public:
    // The root dictionary; null when the text is not well formed or holds no dict.
    engine::Ref<engine::Dictionary> dictionaryWithContentsOfXMLData(const char* data, unsigned int length);
    engine::Ref<engine::Dictionary> dictionaryWithContentsOfFile(const char* path);

    // The root dictionary built so far.
    engine::Ref<engine::Dictionary> root() const { return root_; }

    void startElement(const std::string& name, const Attributes& attributes) override;
    void endElement(const std::string& name) override;
    void text(const std::string& text) override;

private:
    enum class Reading { None, Key, Value };
    void place(engine::Object* object);
    void open(engine::Object* container, bool isDictionary);
    void close(bool isDictionary);

    struct Open {
        engine::Ref<engine::Object> container;
        bool isDictionary;
    };
    engine::Ref<engine::Dictionary> root_;
    std::vector<Open> open_;
    std::string key_;
    std::string value_;
    Reading reading_ = Reading::None;
};
