#pragma once

#include <string>

#include "core/Ref.h"
#include "scene/Sprite.h"
#include "text/TextStyle.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

class CCBVillage;

// One reminder of the town's reminder list: its icon, title, a value line (a count, a countdown or a status) and a
// button that opens the matching screen or sends the matching request. The value line follows the player status
// every frame; title, colours and button title only change when the cell is built or reused.
class LeftViewCell : public engine::Sprite {
public:
    static constexpr const char* kFolder = "villageUI";
    static constexpr const char* kBackground = "side_panel1.png";
    static constexpr const char* kButtonNormal = "side_button5.png";
    static constexpr const char* kButtonSelected = "side_button6.png";
    static constexpr const char* kIconFolder = "stat";
    static constexpr float kFontSize = 20;
    static constexpr float kButtonTitleSize = 26;
    static constexpr float kStrokeWidth = 2;
    static constexpr float kNoTime = -1;

    // Null when the cell cannot be built.
    static engine::Ref<LeftViewCell> create(CCBVillage* hud, int type);
    LeftViewCell();
    ~LeftViewCell() override;
    using engine::Sprite::init;
    bool init(CCBVillage* hud, int type);
    void setType(int type);
    void refreshValueLabel();
    void cellAction(engine::Button* sender, unsigned event);

    // The tables of each type, as read from the player status now.
    void setTimeValue();
    static std::string getBgImage();
    std::string getIcon() const;
    std::string getTitleString() const;
    std::pair<engine::Color3B, engine::Color3B> getTitleColor() const;
    std::string getValueString() const;
    std::string getButtonTitle() const;

    int getType() const { return type_; }
    float getTimeValue() const { return timeValue_; }
    engine::Label* getTitleLabel() const { return title_.get(); }
    engine::Label* getValueLabel() const { return value_.get(); }
    engine::Button* getButton() const { return button_.get(); }

private:
    void placeValueLabel();
    void pressArena();
    void pressEquipment();
    void pressBoardGame();
    std::string timeText() const;

    CCBVillage* hud_ = nullptr;
    int type_ = 0;
    float timeValue_ = kNoTime;
    engine::Ref<engine::Sprite> icon_;
    engine::Ref<engine::Label> title_;
    engine::Ref<engine::Label> value_;
    engine::Ref<engine::Button> button_;
    float lineHeight_ = 0;
};
