#pragma once

#include <functional>
#include <string>

#include "scene/Node.h"

namespace engine {

// One choice of a menu. The menu selects it while a finger is on it and activates it when the finger lifts there.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Object* sender)>;

    static Ref<MenuItem> create(Callback callback = {});
    bool init() override;

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    virtual void activate();
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // The item's box in its parent's space.
    Rect rect() const { return boundingBox(); }

private:
    Callback callback_;
    bool selected_ = false, enabled_ = true;
};

// An item that shows a label (or any node). It grows while selected and takes the disabled colour while disabled.
class MenuItemLabel : public MenuItem {
public:
    static constexpr float kSelectedScale = 1.2f;
    static Ref<MenuItemLabel> create(Node* label, Callback callback = {});
    // A text item in the default font and size of text items.
    static Ref<MenuItemLabel> create(const std::string& text, Callback callback = {});
    // The defaults are shared by all text items made afterwards.
    static void setDefaultFontSize(float size);
    static float getDefaultFontSize();
    static void setDefaultFontName(const std::string& name);
    static const std::string& getDefaultFontName();

    void setLabel(Node* label);
    Node* getLabel() const { return label_; }
    void setDisabledColor(const Color3B& color) { disabledColor_ = color; }
    const Color3B& getDisabledColor() const { return disabledColor_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    Ref<Node> label_;
    Color3B enabledColor_;
    Color3B disabledColor_{126, 126, 126};
    float baseScale_ = 1;
};

// An item of up to three images: normal, selected and disabled. Missing ones fall back to the normal image.
class MenuItemSprite : public MenuItem {
public:
    static Ref<MenuItemSprite> create(Node* normal, Node* selected, Node* disabled = nullptr, Callback callback = {});

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void replace(Ref<Node>& slot, Node* image);
    void showImages();

    Ref<Node> normal_, selected_, disabled_;
};

}  // namespace engine
