#include "screenfile/LoaderLibrary.h"

#include <unordered_map>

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

// The loaders of the engine's node kinds that keep nothing from one node to the next, made once: a library is made
// for every file read, every row of a long list included. The digit label's loader holds each label's text until its
// children are built, so every library has one of its own.
const std::unordered_map<std::string, Ref<NodeLoader>>& sharedLoaders() {
    static const auto* const loaders = new std::unordered_map<std::string, Ref<NodeLoader>>{
        {"Node", make<NodeLoader>()},
        {"Row", make<BoxLoader>(BoxLayout::Direction::Row)},
        {"Column", make<BoxLoader>(BoxLayout::Direction::Column)},
        {"Layer", make<LayerLoader>()},
        {"LayerColor", make<LayerColorLoader>()},
        {"LayerGradient", make<LayerGradientLoader>()},
        {"Sprite", make<SpriteLoader>()},
        {"Scale9Sprite", make<Scale9SpriteLoader>()},
        {"Label", make<LabelLoader>()},
        {"Button", make<ButtonLoader>()},
        {"ScrollView", make<ScrollViewLoader>()},
        {"TableView", make<TableViewLoader>()},
        {"Slider", make<SliderLoader>()},
        {"Menu", make<MenuLoader>()},
        {"MenuItem", make<MenuItemLoader>()},
        {"EditBox", make<EditBoxLoader>()},
    };
    return *loaders;
}

}  // namespace

// The shared loaders are made with the first library, so that they are there before anything is read with it.
LoaderLibrary::LoaderLibrary() {
    sharedLoaders();
    registerLoader("LabelAtlas", make<LabelAtlasLoader>());
}

void LoaderLibrary::registerLoader(const std::string& name, Ref<NodeLoader> loader) {
    if (loader) loaders_[name] = std::move(loader);
}

// A shared kind's name stays in the library's own table without a loader, which hides the shared one.
void LoaderLibrary::unregisterLoader(const std::string& name) {
    if (sharedLoaders().contains(name)) {
        loaders_[name] = nullptr;
    } else {
        loaders_.erase(name);
    }
}

NodeLoader* LoaderLibrary::find(const std::string& name) const {
    if (auto own = loaders_.find(name); own != loaders_.end()) return own->second.get();
    const auto& shared = sharedLoaders();
    auto it = shared.find(name);
    return it == shared.end() ? nullptr : it->second.get();
}

}  // namespace engine
