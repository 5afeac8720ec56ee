/*
 * Splits the offer of batch results between a popup that keeps the choice and pages that draw it.
 * The popup holds its pages by strong reference and they point back weakly, so the two do not keep
 * each other alive. Values and results are shared handles that get replaced as a whole, after
 * which the pages must be refreshed. A result index counts through the whole batch from 0, a page
 * number also starts at 0, but a button number starts at 1.
 */
#pragma once

#include <string>

#include "ccb/common/ConfirmViewDelegate.h"
#include "ccb/equip/PlayerViewDataSource.h"
#include "ccb/player/CharacterValues.h"
#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Layer;
class Node;
class Object;
class Sprite;
class TableView;
}  // namespace engine

class CCBPopupCleanPointBatch;
class PageScrollView;

// One page of four results of a batch re-roll: a table of the current values beside the changes of results
// page x 4 to page x 4 + 3, and a button for each result that chooses it.
class CCBCleanPointBatchPage : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"player", "cleanPointBatchPage"};
    // The arrays in getButton and getHighlight have four entries, so a larger number here needs
    // more members and entries there as well.
    static constexpr int kResultsPerPage = 4;

    static engine::Ref<CCBCleanPointBatchPage> create(CCBPopupCleanPointBatch* owner, character::Values current,
                                                      character::ValuesList results, int group, int page);
    static engine::Ref<CCBCleanPointBatchPage> createView() { return ::createView<CCBCleanPointBatchPage>(); }

    void onLoadCompleted() override;
    // Returns false when the owner, the values or the results are null, or when the table cannot
    // be made.
    bool initWith(CCBPopupCleanPointBatch* owner, character::Values current, character::ValuesList results, int group,
                  int page);
    void refreshByTag(int index);
    void refreshData(character::ValuesList results);
    void refreshCharacter(character::Values values);

    void selectedProperty(engine::Object* sender, unsigned event);

    engine::Button* getButton(int k) const;
    engine::Sprite* getHighlight(int k) const;

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void refreshTable();
    void enableButtons(bool enabled);

    engine::Weak<CCBPopupCleanPointBatch> owner_;
    character::Values current_;
    // Null once refreshCharacter has run, until the next refreshData.
    character::ValuesList results_;
    int group_ = 0;
    int page_ = 0;
    engine::Ref<PlayerViewDataSource> source_;
    // Not owned: the table lives as a child of tableLayer.
    engine::TableView* table_ = nullptr;

    engine::Button* btn1 = nullptr;
    engine::Button* btn2 = nullptr;
    engine::Button* btn3 = nullptr;
    engine::Button* btn4 = nullptr;
    engine::Sprite* highlight1 = nullptr;
    engine::Sprite* highlight2 = nullptr;
    engine::Sprite* highlight3 = nullptr;
    engine::Sprite* highlight4 = nullptr;
    engine::Layer* tableLayer = nullptr;
};

// The results of a batch re-roll of one attribute group, up to eight on two pages of four: the player chooses one
// and saves it, re-rolls again (keeping the choice) or closes. Like the single popup it only offers: the character
// changes when a save succeeds.
class CCBPopupCleanPointBatch : public CCBBasePopup, public ConfirmViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"player", "cleanPointBatch"};
    // Differs from the single popup's question, which carries 0.
    static constexpr int kConfirmTag = 1;
    static constexpr float kDotsWidth = 40, kDotsHeight = 20;

    static engine::Ref<CCBPopupCleanPointBatch> create(engine::Node* owner, character::Values current,
                                                       character::ValuesList results, int group);
    static engine::Ref<CCBPopupCleanPointBatch> createView();

    void initWith(engine::Node* owner, character::Values current, character::ValuesList results, int group);
    void setRandomData(character::ValuesList results);
    void updateCharacterData(character::Values values);
    void sendCostData();
    // Takes an index into the whole batch, or -1 to clear the choice.
    void selectProperty(int index);
    void confirmTouched(int code, CCBPopupConfirmView* view) override;

    void close(engine::Object* sender, unsigned event);
    void saveNewProperty(engine::Object* sender, unsigned event);
    void cleanAgain(engine::Object* sender, unsigned event);

    const character::Values& getCurrent() const { return current_; }
    const character::ValuesList& getResults() const { return results_; }
    int getChosenIndex() const { return chosen_; }
    // Page 0 gives the first page and any other number the second; null if that page was not made
    // or the popup has been closed.
    CCBCleanPointBatchPage* getPage(int page) const { return page == 0 ? page0_.get() : page1_.get(); }
    int getCost() const { return cost_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    // Needs current_ and results_ to be set, since a page refuses null for either.
    void createScrollView();
    void reroll();

    engine::Weak<engine::Node> owner_;
    character::Values current_;
    character::ValuesList results_;
    int group_ = 0;
    // Index into results_, or -1 while nothing is chosen. It can lie past the end of a short
    // batch, so it is checked before a save.
    int chosen_ = -1;
    int cost_ = 0;
    std::string itemName_;
    engine::Ref<CCBCleanPointBatchPage> page0_, page1_;

    engine::Layer* scrollLayer = nullptr;
    engine::Label* titleLabel = nullptr;
};

using CCBPopupCleanPointBatchLoader = CCBLoader<CCBPopupCleanPointBatch>;
using CCBCleanPointBatchPageLoader = CCBLoader<CCBCleanPointBatchPage>;
