#pragma once

#include "protocol/ProtoCodec.h"
#include "protocol/ServerProto.pb.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

#include "widget/Button.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One server of the server list: its name, a status text and icon, and a pulsing mark for new or recommended
// servers. A press goes to the list that owns the button, with the server id of the button's copy of the entry.
class CCBServerBtn : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"title", "serverSelectButton"};
    enum ButtonType : int { BUTTON_TYPE_GRID = 0, BUTTON_TYPE_HISTORY = 1 };
    enum ServerStatus : int {
        SERVER_STATUS_TEST = 0,
        SERVER_STATUS_MAINTENANCE = 1,
        SERVER_STATUS_GOOD = 2,
        SERVER_STATUS_BUSY = 3,
        SERVER_STATUS_FULL = 4,
    };
    enum ServerMark : int { SERVER_MARK_NEW = 1, SERVER_MARK_HOT = 2 };
    static constexpr int kPulseTag = 1;
    static constexpr float kPulseSeconds = 0.5f;
    static constexpr float kPulseScale = 0.9f;
    static constexpr float kStrokeWidth = 2;
    static constexpr engine::Color3B kNameStroke{23, 11, 0};

    // What a status shows: the text key with its default, the colours and the icon.
    struct StatusLook {
        const char* key;
        const char* defaultText;
        engine::Color3B color;
        engine::Color3B stroke;
        const char* icon;
    };
    static const StatusLook& lookOf(int status);
    // The mark picture of a tag; null hides the mark.
    static const char* markOf(int tag);

    // An empty button; create(info) is the one the list uses.
    static engine::Ref<CCBServerBtn> createView() { return ::createView<CCBServerBtn>(); }
    static engine::Ref<CCBServerBtn> create(const pb::PbServerInfo& info);
    void initButtonWithServerInfo(const pb::PbServerInfo& info);
    void setServerName(const std::string& name);
    void setServerStatus();
    void setServerTag();
    void setButtonType(int type);

    engine::Node* getParentView() const { return parentView_; }
    void setParentView(engine::Node* node) { parentView_ = node; }
    const pb::PbServerInfo& getServerInfo() const { return info_; }
    engine::Button* getCellButton() const { return bt_cell; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void onPressed(engine::Button* sender, unsigned event);

    engine::Node* parentView_ = nullptr;  // the list, which holds this button
    engine::Label* serverNameLabel = nullptr;
    engine::Sprite* serverTag = nullptr;
    engine::Sprite* serverStatusImg = nullptr;
    engine::Label* serverStatusLabel = nullptr;
    engine::Button* bt_cell = nullptr;
    pb::PbServerInfo info_;
};

using CCBServerBtnLoader = CCBLoader<CCBServerBtn>;
