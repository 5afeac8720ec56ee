#include "screenfile/LoaderLibrary.h"

#include "screenfile/BoxLayout.h"
#include "screenfile/DefaultLoaders.h"
#include "screenfile/LayoutValues.h"

namespace engine {

namespace {

std::optional<BoxLayout::Align> parseAlign(const std::string& text) {
    if (text == "start") return BoxLayout::Align::Start;
    if (text == "center") return BoxLayout::Align::Center;
    if (text == "end") return BoxLayout::Align::End;
    return std::nullopt;
}

// Rows and columns: spacing, padding ("8" or "8,4") and align (start, center, end).
class BoxLoader : public NodeLoader {
public:
    explicit BoxLoader(BoxLayout::Direction direction) : direction_(direction) {}
    Ref<Node> createNode() override { return BoxLayout::create(direction_); }

    PropertyResult setProperty(Node* node, const std::string& key, const std::string& value,
                               const Size& reference) override {
        auto* box = dynamic_cast<BoxLayout*>(node);
        if (!box) return NodeLoader::setProperty(node, key, value, reference);
        if (key == "spacing") return set(layoutvalues::number(value), [box](float s) { box->setSpacing(s); });
        if (key == "padding") return set(layoutvalues::pair(value), [box](Point p) { box->setPadding(p); });
        if (key == "align") return set(parseAlign(value), [box](BoxLayout::Align a) { box->setAlign(a); });
        // The box takes the size its children need.
        if (key == "size") return PropertyResult::Unknown;
        return NodeLoader::setProperty(node, key, value, reference);
    }

    void childrenBuilt(Node* node) override {
        if (auto* box = dynamic_cast<BoxLayout*>(node)) box->layout();
    }

private:
    template <class T, class F>
    static PropertyResult set(const std::optional<T>& value, F apply) {
        if (!value) return PropertyResult::BadValue;
        apply(*value);
        return PropertyResult::Applied;
    }

    BoxLayout::Direction direction_;
};

}  // namespace

LoaderLibrary::LoaderLibrary() {
    registerLoader("Node", make<NodeLoader>());
    registerLoader("Row", make<BoxLoader>(BoxLayout::Direction::Row));
    registerLoader("Column", make<BoxLoader>(BoxLayout::Direction::Column));
    registerLoader("Layer", make<LayerLoader>());
    registerLoader("LayerColor", make<LayerColorLoader>());
    registerLoader("LayerGradient", make<LayerGradientLoader>());
    registerLoader("Sprite", make<SpriteLoader>());
    registerLoader("Scale9Sprite", make<Scale9SpriteLoader>());
    registerLoader("Label", make<LabelLoader>());
    registerLoader("LabelAtlas", make<LabelAtlasLoader>());
    registerLoader("Button", make<ButtonLoader>());
    registerLoader("ScrollView", make<ScrollViewLoader>());
    registerLoader("TableView", make<TableViewLoader>());
    registerLoader("Slider", make<SliderLoader>());
    registerLoader("Menu", make<MenuLoader>());
    registerLoader("MenuItem", make<MenuItemLoader>());
    registerLoader("EditBox", make<EditBoxLoader>());
}

void LoaderLibrary::registerLoader(const std::string& name, Ref<NodeLoader> loader) {
    if (loader) loaders_[name] = std::move(loader);
}

void LoaderLibrary::unregisterLoader(const std::string& name) { loaders_.erase(name); }

NodeLoader* LoaderLibrary::find(const std::string& name) const {
    auto it = loaders_.find(name);
    return it == loaders_.end() ? nullptr : it->second.get();
}

}  // namespace engine
