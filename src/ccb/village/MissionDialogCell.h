#pragma once

#include <string>

#include "core/Ref.h"
#include "scene/LayerColor.h"

namespace engine {
class Button;
}

class CCBMissionDialog;
class ZNTextView;

// One row of the NPC mission dialog: a button over the row picture with the row's coloured text, which runs the
// dialog's handler for the row when tapped.
class MissionDialogCell : public engine::LayerColor {
public:
    using Handler = void (CCBMissionDialog::*)(MissionDialogCell*);
    static constexpr float kTextSize = 30;
    static constexpr float kTextInset = 10;

    static engine::Ref<MissionDialogCell> create();
    MissionDialogCell();
    ~MissionDialogCell() override;
    // Anchored at its top-left corner at the point, of the highlighted picture's size.
    bool initWith(const engine::Point& point, const std::string& normal, const std::string& highlighted,
                  const std::string& text);
    void setAction(Handler handler, CCBMissionDialog* target);
    void setButtonTag(int tag);
    int getButtonTag() const;
    void setButtonEnabled(bool enabled);
    // Runs the handler on the target; nothing without either.
    void actionGo();

    engine::Button* getButton() const { return button_.get(); }
    ZNTextView* getTextView() const { return text_.get(); }

private:
    engine::Ref<engine::Button> button_;
    engine::Ref<ZNTextView> text_;
    Handler handler_ = nullptr;
    CCBMissionDialog* target_ = nullptr;
};
