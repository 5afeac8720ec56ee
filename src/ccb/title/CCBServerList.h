#pragma once

#include <string>
#include <vector>

#include "net/update/ResUpdateListener.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "widget/TableView.h"

#include "widget/Button.h"

namespace engine {
class Label;
class LayerColor;
class Sprite;
}  // namespace engine

class CCBServerBtn;
class CCBTitle;

// The popup in which the player picks a game server after the account login: the servers the account played on
// in a row at the top, every server of the directory in a scrolling grid of three to a row below, and the Facebook
// account when one is logged in. Picking an open server makes it current, brings its data tables up to date and
// hands over to the title scene, which connects; a server in test or maintenance shows its placard instead, unless
// the account is a debug account. A failed table update leaves the list open for another pick.
class CCBServerList : public CCBBasePopup, public engine::TableViewDataSource, public ResUpdateListener {
public:
    static constexpr ScreenFile kScreenFile{"title", "serverListView"};
    static constexpr int kServersPerRow = 3;
    static constexpr float kRowHeight = 100;
    static constexpr float kColumnShare = 0.29f;
    static constexpr float kScaleWithHistoryAndFacebook = 1.03f;
    static constexpr float kScaleWithHistory = 1.23f;
    static constexpr float kScaleWithFacebook = 1.47f;
    static constexpr float kScaleAlone = 1.67f;
    static constexpr const char* kTableDeltaFormat = "delta_table_%d_%d.zip";

    // Rows of a grid of `servers`: three to a row, a partial last row counting as one.
    static unsigned rowsFor(std::size_t servers);

    // The list as loaded, before its rows are built; create(tag) is the one the title screen uses.
    static engine::Ref<CCBServerList> createView() { return ::createView<CCBServerList>(); }
    static engine::Ref<CCBServerList> create(int tag);
    void onLoadCompleted() override;

    void initFacebookLayer();
    void initLastLoginServerList();
    void initServerList();

    // Picks a server: the placard for a closed one, else the hand-over.
    void changeServer(int serverId);
    // The handler of every server button; the sender's parent is the button.
    void onPressed(engine::Node* sender);
    void onClosePressed(engine::Button* sender, unsigned event);

    // Makes the chosen server current, updates its tables and hands over; false when the update failed.
    bool close();
    void closeView();
    bool doUpdateTable();
    // Applies the server's packages from `from` through each version in turn to its table folder (or art folder);
    // the folder changes only when every package applied, and a package is deleted once applied or rejected.
    bool doUpdateRes(const std::vector<int>& versions, int from, const char* format, bool art);

    unsigned numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    // Fills a new or reused row with the servers of its three places, showing only as many buttons as it has.
    void fillRow(engine::TableViewCell* cell, unsigned row);

    // Progress of a table update goes nowhere: the list does not redraw while it runs.
    void onDownload(std::uint64_t, std::uint64_t) override {}
    void onPatching(int) override {}
    void onPatchStart() override {}
    void onPatchEnd() override {}
    void onUncompressSound(float) override {}
    void onDone() override {}
    void onUpdateNewOtherDone() override {}

    int getChosenServerId() const { return chosenServerId_; }
    bool isDebugAccount() const { return isDebugAccount_; }
    engine::TableView* getTable() const { return table_; }
    engine::Node* getHistoryLayer() const;
    engine::Sprite* getBackground() const { return bgSpr_; }
    engine::LayerColor* getLastLoginLabel() const { return lastLoginLabel_; }
    engine::LayerColor* getServerListLabel() const { return serverListLabel_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    // The title screen of the title scene the list is on; null elsewhere.
    CCBTitle* titleView() const;

    engine::LayerColor* lastLoginLabel_ = nullptr;
    engine::LayerColor* serverListLabel_ = nullptr;
    engine::LayerColor* historyLayer_ = nullptr;
    engine::Sprite* bgSpr_ = nullptr;
    engine::LayerColor* fbLayer_ = nullptr;
    engine::Label* fbidLabel_ = nullptr;
    engine::Sprite* fbiconSpr_ = nullptr;
    int chosenServerId_ = 0;
    bool isDebugAccount_ = false;
    engine::Point headerPosition_;
    engine::TableView* table_ = nullptr;
};

using CCBServerListLoader = CCBLoader<CCBServerList>;
