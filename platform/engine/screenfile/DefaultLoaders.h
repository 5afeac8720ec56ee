#pragma once

#include <map>
#include <string>

#include "screenfile/NodeLoader.h"

namespace engine {

class Texture;

// The loaders of the engine's own node kinds, registered by LoaderLibrary under the kind's name. Each handles its
// kind's keys (documented in docs/screenfile.md) and passes the rest to the loader of the kind it extends.

// Logs "[Missing] <name>" for a picture a layout names but that cannot be loaded.
void reportMissingPicture(const std::string& name);
// The texture of a picture file, or null once it is reported missing (by the texture cache for a file it cannot read,
// here for an empty name).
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
// Disabled or Selected for the others; titleFont and titleFontSize of its title label; preferredSize; zoom.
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

// track, progress and thumb (pictures), min, max, value; the track sets the size.
class SliderLoader : public ControlLoader {
public:
    Ref<Node> createNode() override;
    PropertyResult setProperty(Node* node, const std::string& key, const std::string& value,
                               const Size& reference) override;
};

// A layer of menu items (MenuItem elements).
class MenuLoader : public LayerLoader {
public:
    Ref<Node> createNode() override;
};

// A text menu item: text, font, fontSize, enabled; the event onClick; the size is the text's.
class MenuItemLoader : public NodeLoader {
public:
    Ref<Node> createNode() override;
    PropertyResult setProperty(Node* node, const std::string& key, const std::string& value,
                               const Size& reference) override;
    bool bindHandler(Node* node, const std::string& event, ControlHandler handler) override;
};

// A scroll view's keys and fillOrder (topDown, bottomUp); the screen gives it a data source and reloads it.
class TableViewLoader : public ScrollViewLoader {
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

// fill (#rrggbb or #rrggbbaa: the colour and the opacity); the size defaults to the design area.
class LayerColorLoader : public LayerLoader {
public:
    Ref<Node> createNode() override;
    PropertyResult setProperty(Node* node, const std::string& key, const std::string& value,
                               const Size& reference) override;
};

// startColor, endColor (#rrggbb or #rrggbbaa), vector (x,y), compressed.
class LayerGradientLoader : public LayerColorLoader {
public:
    Ref<Node> createNode() override;
    PropertyResult setProperty(Node* node, const std::string& key, const std::string& value,
                               const Size& reference) override;
};

// file (a picture), frame (a cached sprite frame), insets (left,top,right,bottom); size is the stretched size
// whatever order the attributes come in.
class Scale9SpriteLoader : public NodeLoader {
public:
    Ref<Node> createNode() override;
    PropertyResult setProperty(Node* node, const std::string& key, const std::string& value,
                               const Size& reference) override;
};

// text, font, fontSize, dimensions (w,h: wrapping), hAlign (left, center, right), vAlign (top, center, bottom),
// stroke (#rrggbb,width); color is the text colour.
class LabelLoader : public SpriteLoader {
public:
    static constexpr float kDefaultFontSize = 24;
    Ref<Node> createNode() override;
    PropertyResult setProperty(Node* node, const std::string& key, const std::string& value,
                               const Size& reference) override;
};

// charMap (a picture of equal cells), itemSize (w,h), startChar (a character or its code), text. The label is made
// once all of them are known.
class LabelAtlasLoader : public NodeLoader {
public:
    Ref<Node> createNode() override;
    PropertyResult setProperty(Node* node, const std::string& key, const std::string& value,
                               const Size& reference) override;
    void childrenBuilt(Node* node) override;

private:
    struct Pending {
        std::string text, charMap;
        Point itemSize;
        int startChar = '0';
    };
    std::map<Node*, Pending> pending_;
};

}  // namespace engine
