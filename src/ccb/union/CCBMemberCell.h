#pragma once

#include "core/Ref.h"
#include "player/union/UnionData.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"
#include "ui/text/ZNTextView.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

class ServerPlayerInfo;

// One row of the union window's table: a member (name, level, role, this week's and the total contribution), an
// entry of the contribution log (who gave how much, and when) or a join request (name and level). It fills texts
// and colours only; the window adds the row buttons.
class CCBMemberCell : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"union", "memberCell"};
    static constexpr engine::Color3B kOnlineColour{255, 239, 129};
    static constexpr engine::Color3B kOfflineColour{173, 173, 173};
    static constexpr float kLogTextSize = 24;

    static engine::Ref<CCBMemberCell> createView() { return ::createView<CCBMemberCell>(); }
    void onLoadCompleted() override {}

    void resetCellView();
    void initByMember(ServerPlayerInfo* member, UnionData* unionData);
    void initByContriBution(const UnionData::DailyRecord* entry, UnionData* unionData);
    void initByRequest(ServerPlayerInfo* player);

    engine::Button* getButton(int number) const { return number == 1 ? button1 : button2; }
    engine::Label* getLabel(int number) const;
    ZNTextView* getLogTextView() const { return logText_.get(); }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Button* button1 = nullptr;
    engine::Button* button2 = nullptr;
    engine::Label* label1 = nullptr;
    engine::Label* label2 = nullptr;
    engine::Label* label3 = nullptr;
    engine::Label* label4 = nullptr;
    engine::Label* label5 = nullptr;
    engine::Ref<ZNTextView> logText_;
};

using CCBMemberCellLoader = CCBLoader<CCBMemberCell>;
