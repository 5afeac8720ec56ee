#pragma once

#include <optional>
#include <string>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "data/text/TipsDataMgr.h"
#include "scene/Layer.h"

namespace engine {
class Button;
class Label;
class Object;
class Sprite;
}  // namespace engine

class CCBPopupDailyTipsView;

// One tip in a tip catalogue of the daily tips board: the tip's icon on its frame, its name and description, and a
// go button that asks the board to jump into the tip's town system or to open the tip's web page. The row keeps a
// copy of its tip, so that the board may replace its tips while the table still holds rows.
class TipCell : public engine::Layer {
public:
    static constexpr float kIconShare = 0.08f;
    static constexpr float kTextShare = 0.15f;
    static constexpr float kTextWidthShare = 0.6f;
    static constexpr float kNameTopShare = 0.84f;
    static constexpr float kDescBottomShare = 0.16f;
    static constexpr float kButtonShare = 0.85f;
    static constexpr float kTextSize = 24;
    static constexpr float kButtonTitleSize = 28;

    // Null when the layer cannot be made; without a board or a tip the row stays empty.
    static engine::Ref<TipCell> create(const TipsData* tip, CCBPopupDailyTipsView* board);
    bool initWith(const TipsData* tip, CCBPopupDailyTipsView* board);
    // Keeps the tip and, when there is one, refills the icon, name, description and button title.
    void setTipsData(const TipsData* tip);
    void setIcon(int iconNumber);
    void setName(const std::string& name);
    void setDesc(const std::string& desc);
    void setGoBtn(const std::string& title);
    // Kinds 1 and 2 jump, kind 3 opens a non-empty address; the row plays no sound of its own.
    void goAction(engine::Object* sender, unsigned event);

    CCBPopupDailyTipsView* getActionDelegate() const { return board_.get(); }
    void setActionDelegate(CCBPopupDailyTipsView* board);
    const TipsData* getTipsData() const { return tip_ ? &*tip_ : nullptr; }
    engine::Sprite* getIconSprite() const { return iconSpr_; }
    engine::Label* getNameLabel() const { return m_nameLabel; }
    engine::Label* getDescLabel() const { return m_descLabel; }
    engine::Button* getGoButton() const { return m_goBtn; }

private:
    void build();

    std::optional<TipsData> tip_;
    engine::Weak<CCBPopupDailyTipsView> board_;
    engine::Size size_;
    engine::Sprite* iconFrame_ = nullptr;
    engine::Sprite* iconSpr_ = nullptr;
    engine::Label* m_nameLabel = nullptr;
    engine::Label* m_descLabel = nullptr;
    engine::Button* m_goBtn = nullptr;
};
