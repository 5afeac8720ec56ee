#pragma once

#include <string>

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class LayerColor;
class ScrollView;
}  // namespace engine

class ChatData;

// The two-line chat strip at the bottom of the town: every chat message the town receives scrolls in here, the
// newest under the one before it, at most two a second so that a burst stays readable. Its button opens the chat
// screen. While the HUD's menu bars are out the strip moves up out of their way.
class CCBChatText : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"chat", "chatTextView"};
    static constexpr float kFeedSeconds = 0.5f;
    static constexpr float kLineHeight = 70;
    static constexpr float kTextWidth = 500;
    static constexpr float kScrollSeconds = 0.2f;
    static constexpr float kMoveSeconds = 0.2f;

    static engine::Ref<CCBChatText> createView();
    ~CCBChatText() override;

    void onLoadCompleted() override;
    void update(float dt) override;

    // The parts' rest positions, and the positions that clear the menu bars.
    void viewReset();
    void viewDodge();
    // How high above the screen's bottom edge the strip's band reaches when the strip is at home and its parts are
    // where the last reset or dodge sends them, slides still running or not; 0 when it is not visible. What lies
    // above it leaves the messages readable.
    float bandTop() const;
    // Shows one message under the previous one, in whole lines: the previous one stays only while both fit; a message
    // without text changes nothing.
    void addChatView(const ChatData* chat);

    const std::string& getCurrentText() const { return current_; }
    const std::string& getPreviousText() const { return previous_; }

protected:
    void bind(engine::ScreenBindings& bindings) override;

private:
    void onChatPressed(engine::Object* sender, unsigned event);
    void moveParts(engine::Point button, engine::Point text, engine::Point background);

    std::string previous_;
    std::string current_;
    float timer_ = 0;
    float bandY_ = 0;  // where the band rests, in the strip's space

    engine::ScrollView* chatTextLayer = nullptr;
    engine::Button* chatButton = nullptr;
    engine::LayerColor* chatTextBG = nullptr;
};

using CCBChatTextLoader = CCBLoader<CCBChatText>;
