#pragma once

#include <string>

#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "widget/EditBox.h"

namespace engine {
class Button;
class Node;
class Sprite;
}  // namespace engine

// The developer's picture viewer: the picture of the art archive named in its box, as a ".png" or else a ".jpg",
// shown whole at its own size. A name found under neither is logged and the picture shown stays.
class CCBPopupArtResTest : public CCBBasePopup, public engine::EditBoxDelegate {
public:
    static constexpr ScreenFile kScreenFile{"test", "artResTest"};
    static constexpr int kEditTextSize = 2;
    // The typed text, dark on the box's pale ground.
    static constexpr engine::Color3B kBoxTextColor{43, 45, 66};
    static constexpr const char* kEditBoxName = "pictureNameBox";

    static engine::Ref<CCBPopupArtResTest> createView() { return ::createView<CCBPopupArtResTest>(); }
    CCBPopupArtResTest();
    ~CCBPopupArtResTest() override;

    bool init() override;
    void onLoadCompleted() override;

    void action(engine::Button*, unsigned);
    // Shows the named picture; false (logged) when the archive has it under neither name.
    bool showPicture(const std::string& text);
    // The two names tried for a typed text: with ".png" and with ".jpg", each unless the text ends so already.
    static std::string firstName(const std::string& text);
    static std::string secondName(const std::string& text);

    engine::EditBox* getEditBox() const { return editBox_; }
    engine::Sprite* getPicture() const { return tex; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Node* input = nullptr;
    engine::Sprite* tex = nullptr;
    engine::EditBox* editBox_ = nullptr;  // a child of the input node
};

using CCBPopupArtResTestLoader = CCBLoader<CCBPopupArtResTest>;
