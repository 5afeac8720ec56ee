#pragma once

#include <string>

#include "screenfile/NodeLoader.h"

namespace engine {

class Texture;

// The loaders of the engine's own node kinds, registered by LoaderLibrary under the kind's name. Each handles its
// kind's keys (documented in docs/screenfile.md) and passes the rest to the loader of the kind it extends.

// Logs "[Missing] <name>" for a picture a layout names but that cannot be loaded.
void reportMissingPicture(const std::string& name);
// The texture of a picture file, or null after reporting it missing.
Texture* loadLayoutPicture(const std::string& file);

class LayerLoader : public NodeLoader {
public:
    Ref<Node> createNode() override;
    PropertyResult setProperty(Node* node, const std::string& key, const std::string& value,
                               const Size& reference) override;
};

// file (a picture), frame (a cached sprite frame), flipX, flipY, gray.
class SpriteLoader : public NodeLoader {
public:
    Ref<Node> createNode() override;
    PropertyResult setProperty(Node* node, const std::string& key, const std::string& value,
                               const Size& reference) override;
};

// enabled, selected; events onClick (touch up inside), onDown, onDragInside, onDragOutside, onDragEnter,
// onDragExit, onUpOutside, onCancel, onValueChanged.
class ControlLoader : public LayerLoader {
public:
    PropertyResult setProperty(Node* node, const std::string& key, const std::string& value,
                               const Size& reference) override;
    bool bindHandler(Node* node, const std::string& event, ControlHandler handler) override;
};

// title, titleColor and background (a picture) for the normal state, and the same with the suffix Highlighted,
// Disabled or Selected for the others; preferredSize; zoom.
class ButtonLoader : public ControlLoader {
public:
    Ref<Node> createNode() override;
    PropertyResult setProperty(Node* node, const std::string& key, const std::string& value,
                               const Size& reference) override;
};

// viewSize, direction (none, horizontal, vertical, both), bounce, clip; size is the scrolled content's. Children
// go into the scrolled container.
class ScrollViewLoader : public LayerLoader {
public:
    Ref<Node> createNode() override;
    PropertyResult setProperty(Node* node, const std::string& key, const std::string& value,
                               const Size& reference) override;
};

// placeholder, placeholderColor, text, fontColor, font, fontSize, maxLength, background (a nine-slice picture),
// inputMode (any, email, numeric, phone, url, decimal, singleLine), inputFlag (password, sensitive, capsWord,
// capsSentence, capsAll), returnType (default, done, send, search, go). size is the box's.
class EditBoxLoader : public ControlLoader {
public:
    Ref<Node> createNode() override;
    PropertyResult setProperty(Node* node, const std::string& key, const std::string& value,
                               const Size& reference) override;
};

}  // namespace engine
