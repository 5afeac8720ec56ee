#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UnionProto.pb.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "widget/TableView.h"

namespace engine {
class Button;
class EditBox;
class Label;
class Layer;
}  // namespace engine

namespace com::zelno::veltrane::kr5::protocol {
class Result;
}

class CCBUnionListCell;
class CCBVillage;

// The list of unions, page by page, in three modes: all unions, those the player applied to, and a search's
// results. From a row the player applies or withdraws, or visits the union's town; a player without a union can
// found one. The list keeps the pages it received; every mode change clears them and starts again at page 0.
class CCBPopupUnionList : public CCBBasePopup, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"union", "unionListView"};

    enum Mode : int { MODE_ALL = 1, MODE_APPLIED = 2, MODE_SEARCH = 3 };
    static constexpr int kPageSize = 10;
    static constexpr int kCellTag = 111;
    static constexpr float kCellHeight = 60;
    static constexpr int kCodeAlreadyApplied = 6057;

    static engine::Ref<CCBPopupUnionList> createView() { return ::createView<CCBPopupUnionList>(); }
    void onLoadCompleted() override;

    void setOwner(CCBVillage* owner) { owner_ = owner; }
    void handleNetworkData(pb::Result* result);

    void loadUnionList();
    void loadRequestUnionList();
    void searchUnion(const std::string& key);
    // Forgets every page and the applied union, and shows the empty list at once.
    void clearList();
    void refreshUnionList(const pb::PbPlayerUnionList& list);
    // The union of a row: row mod 10 of page row div 10; null past the pages.
    const pb::PbPlayerUnion* getUnionData(int row) const;
    void inputViewTouched(const char* name);
    void createUnionWidth(const char* name);

    engine::Size cellSizeForTable(engine::TableView* table) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView*) override {}

    void onBackPressed(engine::Button* sender, unsigned event);
    void switchAction(engine::Button* sender, unsigned event);
    void createUnion(engine::Button* sender, unsigned event);
    void actionSearchUnion(engine::Button* sender, unsigned event);
    void buttonAction1(engine::Object* sender, unsigned event);
    void buttonAction2(engine::Object* sender, unsigned event);

    // What the list holds, for its tests.
    int getMode() const { return mode_; }
    int getPage() const { return page_; }
    bool hasMorePages() const { return morePages_; }
    bool isLoadingMore() const { return loadingMore_; }
    int getCreationCost() const { return creationCost_; }
    const std::string& getSearchKey() const { return searchKey_; }
    std::size_t getPageCount() const { return pages_.size(); }
    engine::TableView* getTable() const { return table_.get(); }
    engine::EditBox* getSearchBox() const { return searchBox_; }
    engine::Button* getCreateButton() const { return createUnionButton; }
    engine::Label* getButtonLabel() const { return buttonLabel; }
    engine::Button* getSwitchButton() const { return switchButton; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void requestPage(void (CCBPopupUnionList::*send)(int page));
    void sendAll(int page);
    void sendApplied(int page);
    void sendSearch(int page);
    void nextPage();
    void reload();
    void onPage(const pb::Result& result, bool listAll);
    void onApplied(const pb::Result& result, bool applied);
    pb::PbPlayerUnion* appliedUnion();

    engine::Label* buttonLabel = nullptr;
    engine::Button* createUnionButton = nullptr;
    engine::Button* searchUnionButton = nullptr;
    engine::Button* switchButton = nullptr;
    engine::Layer* tabelLayer = nullptr;
    engine::Layer* inputLayer = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Label* searchLabel = nullptr;

    engine::Ref<engine::TableView> table_;
    engine::EditBox* searchBox_ = nullptr;
    int mode_ = MODE_ALL;
    std::string searchKey_;
    CCBVillage* owner_ = nullptr;
    int creationCost_ = 0;
    bool morePages_ = true;
    int page_ = -1;
    std::vector<pb::PbPlayerUnionList> pages_;
    // The union whose apply or withdraw button was pressed last, by id: rows are looked up again when the reply
    // comes, so a cleared list leaves nothing behind.
    int appliedUnionId_ = 0;
    bool loadingMore_ = false;
};

using CCBPopupUnionListLoader = CCBLoader<CCBPopupUnionList>;
