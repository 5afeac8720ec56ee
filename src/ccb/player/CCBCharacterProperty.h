#pragma once

#include <map>

#include "ccb/common/ConfirmViewDelegate.h"
#include "ccb/equip/PlayerViewDataSource.h"
#include "ccb/player/CharacterValues.h"
#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class LayerColor;
class Object;
}  // namespace engine

// The attribute re-roll page of the character screen's second tab. A character's re-rollable values fall into
// three groups; a group button shows that group's table, and the single and batch buttons ask the server to
// re-roll the group once or several times, for a cost, after a question that the player may switch off for the
// rest of the run. The results open the re-roll popups over the character screen. The tutorial's re-roll always
// asks (its next step points into the question), hides the values while it does and shows them again once the
// question is answered; declined, the lesson points at the re-roll again instead of waiting on a question gone.
class CCBCharacterProperty : public CCBBase, public ConfirmViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"player", "characterPropertyView"};
    static constexpr int kGroups = 3;
    static constexpr int kSingleConfirmTag = 0, kBatchConfirmTag = 1;
    static constexpr int kRerollSystem = 33, kSingleSite = 1, kBatchSite = 2, kSaveSystem = 46;
    static constexpr float kSingleShift = 40;

    static engine::Ref<CCBCharacterProperty> createView(CCBBase* owner, character::Values values);
    static engine::Ref<CCBCharacterProperty> createView() { return ::createView<CCBCharacterProperty>(); }

    void onLoadCompleted() override;
    void initWith(CCBBase* owner, character::Values values);
    void setCharacterData(character::Values values, int group);
    engine::Button* getCurrentBtn() const { return current_; }
    void setCurrentBtn(engine::Button* button) { current_ = button; }
    void confirmTouched(int code, CCBPopupConfirmView* view) override;

    void onTabPress(engine::Object* sender, unsigned event);
    void onSingleClean(engine::Object* sender, unsigned event);
    void onBatchClean(engine::Object* sender, unsigned event);
    void close(engine::Object* sender, unsigned event);

    // What a test reads.
    const character::Values& getValues() const { return values_; }
    engine::Button* getSingleButton() const { return singleCleanBtn; }
    engine::Button* getBatchButton() const { return batchCleanBtn; }
    engine::Button* getGroupButton(int group) const;
    engine::LayerColor* getPropertyLayer() const { return propertyLayer; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void setupPropertyLayer();
    void highlightButton(engine::Button* button);
    void showPropertyScrollLayer(int group);
    void ask(bool batch);
    void send(bool batch);

    engine::Weak<CCBBase> owner_;
    character::Values values_;
    engine::Button* current_ = nullptr;
    std::map<int, engine::Ref<PlayerViewDataSource>> sources_;

    engine::Label* title = nullptr;
    engine::LayerColor* propertyLayer = nullptr;
    engine::Button* singleCleanBtn = nullptr;
    engine::Button* batchCleanBtn = nullptr;
    engine::Button* tab1 = nullptr;
    engine::Button* tab2 = nullptr;
    engine::Button* tab3 = nullptr;
};

using CCBCharacterPropertyLoader = CCBLoader<CCBCharacterProperty>;
