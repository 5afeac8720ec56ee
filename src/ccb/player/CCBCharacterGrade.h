#pragma once

#include <string>
#include <vector>

#include "ccb/player/CharacterValues.h"
#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"
#include "widget/TableView.h"

namespace engine {
class Button;
class Label;
class Layer;
class LayerColor;
class Node;
class Object;
class Sprite;
}  // namespace engine

// The grade card of the character screen's third tab. A character's grade runs from 0 to 6 stars; once the
// fragments held reach the fragments needed, the grade button asks the server to raise it. The card flips when
// touched: the front shows the fragment picture with the character's badge, the stars, the fragment count and the
// button; the back the card pictures, the grade title and the bonus table (attribute, bonus now, bonus at the next
// grade), where a bonus is the base attribute value times the grade's percentage.
//
// Grade and stars come from the character record; the fragment counts and the button from the grade state.
class CCBCharacterGrade : public CCBBase, public engine::TableViewDataSource {
public:
    static constexpr ScreenFile kScreenFile{"player", "CharacterGradeView"};
    static constexpr int kTopGrade = 6;
    static constexpr int kRowTag = 111;
    static constexpr float kFlipSeconds = 0.25f;

    static engine::Ref<CCBCharacterGrade> create(character::FragmentState state, engine::Node* parent);
    static engine::Ref<CCBCharacterGrade> createView() { return ::createView<CCBCharacterGrade>(); }

    void onLoadCompleted() override;
    void initViewData(character::FragmentState state, engine::Node* parent);

    // After a grade-up: the grade-up effect, then the new state and its values shown.
    void refresh(character::FragmentState state);
    // After a saved re-roll: the new values shown.
    void refresh(character::Values values);

    void updateGrade(engine::Object* sender, unsigned event);
    void changeView(engine::Object* sender, unsigned event);
    void openHelperView(engine::Object* sender, unsigned event);
    void close(engine::Object* sender, unsigned event);

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    // What a test reads.
    bool isFrontShown() const { return front_; }
    bool isFlipping() const { return flipping_; }
    const std::vector<std::string>& getNames() const { return names_; }
    const std::vector<std::string>& getNowTexts() const { return now_; }
    const std::vector<std::string>& getNextTexts() const { return next_; }
    engine::Button* getGradeButton() const { return gradeButton; }
    engine::Label* getCountLabel() const { return tatterCountLabel; }
    engine::Label* getTipLabel() const { return tipLabel; }
    engine::Sprite* getStar(int k, bool back) const;
    const character::FragmentState& getState() const { return state_; }
    float rowHeight(unsigned row) const;

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void addTatterView();
    void addBackView();
    void addFlipButton(engine::Node* side);
    void refreshBackView();
    void initPropertyText();
    void fillColumn(std::vector<std::string>& column, int grade, bool next) const;
    void initPropertyTable();
    void setLabels();
    void updateStars();
    void refreshCard();
    void playUpgradeAnimation();
    void animationStop();
    int shownGrade() const;
    int characterId() const;

    character::FragmentState state_;
    character::Values values_;
    engine::Weak<engine::Node> parent_;
    engine::Ref<engine::Sprite> fragment_;
    engine::Ref<engine::Sprite> badge_;
    bool front_ = true;
    bool flipping_ = false;
    float baseRowHeight_ = 0;
    std::vector<std::string> names_, now_, next_;
    engine::TableView* table_ = nullptr;

    engine::Sprite* aniSpr = nullptr;
    engine::Sprite* backBgSpr1 = nullptr;
    engine::Sprite* backBgSpr2 = nullptr;
    engine::LayerColor* backLayer = nullptr;
    engine::Layer* bgLayer = nullptr;
    engine::Sprite* bgSpr = nullptr;
    engine::Label* descLabel = nullptr;
    engine::Layer* descLayer = nullptr;
    engine::Layer* equipLayer = nullptr;
    engine::Layer* propertyLayer = nullptr;
    engine::LayerColor* frontLayer = nullptr;
    engine::Button* gradeButton = nullptr;
    engine::Label* gradeLabel = nullptr;
    engine::Label* gradeLabel2 = nullptr;
    engine::Label* noneLabel = nullptr;
    engine::Sprite* starSpr = nullptr;
    engine::Sprite* starSpr2 = nullptr;
    engine::Label* tatterCountLabel = nullptr;
    engine::Label* tipLabel = nullptr;
    engine::Label* tipLabel2 = nullptr;
    engine::Sprite* upgradedSpr = nullptr;
    engine::Sprite* promptSpr = nullptr;
    engine::Label* title = nullptr;
};

using CCBCharacterGradeLoader = CCBLoader<CCBCharacterGrade>;
