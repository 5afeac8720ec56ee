#pragma once

#include <string>

#include "ccb/common/ConfirmViewDelegate.h"
#include "ccb/equip/PlayerViewDataSource.h"
#include "ccb/player/CharacterValues.h"
#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Layer;
class Node;
class Object;
class TableView;
}  // namespace engine

// The result of a single re-roll of one attribute group beside the current values, with save, re-roll again and
// close. The result is only an offer: the character changes when a save succeeds, after which the popup shows the
// new values and no result.
class CCBPopupCleanPointSingle : public CCBBasePopup, public ConfirmViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"player", "cleanPointSingle"};
    static constexpr int kConfirmTag = 0;

    static engine::Ref<CCBPopupCleanPointSingle> create(engine::Node* owner, character::Values current,
                                                        character::Values result, int group);
    static engine::Ref<CCBPopupCleanPointSingle> createView() { return ::createView<CCBPopupCleanPointSingle>(); }

    void initWith(engine::Node* owner, character::Values current, character::Values result, int group);
    void setRandomData(character::Values result);
    void updateCharacterData(character::Values values);
    void sendCostData();
    void confirmTouched(int code, CCBPopupConfirmView* view) override;

    void close(engine::Object* sender, unsigned event);
    void saveNewProperty(engine::Object* sender, unsigned event);
    void cleanAgain(engine::Object* sender, unsigned event);

    const character::Values& getCurrent() const { return current_; }
    const character::Values& getResult() const { return result_; }
    int getCost() const { return cost_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void refreshTable();
    void reroll();

    engine::Weak<engine::Node> owner_;
    character::Values current_;
    character::Values result_;
    int group_ = 0;
    int cost_ = 0;
    std::string itemName_;
    engine::Ref<PlayerViewDataSource> source_;
    engine::TableView* table_ = nullptr;

    engine::Layer* tableLayer = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* cleanPointLabelBefore = nullptr;
    engine::Label* cleanPointLabelAfter = nullptr;
};

using CCBPopupCleanPointSingleLoader = CCBLoader<CCBPopupCleanPointSingle>;
