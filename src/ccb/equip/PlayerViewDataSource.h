#pragma once

#include <string>
#include <vector>

#include "core/Object.h"
#include "core/Ref.h"
#include "widget/TableView.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbUpgradeValue;
class PbUpgradeValueList;
}  // namespace com::zelno::veltrane::kr5::protocol

// The rows of one character's attributes in a table view, in three groups: the character's current values
// (character rows), the current values beside the change one newly rolled set would bring (single re-roll), or
// beside the changes of four rolled candidates (batch re-roll). It points at the messages it shows and does not own
// them; the screen makes a new source when the values change.
//
// The re-roll rows show each value as the character rows do (the two coefficients as percents of x 100), and a
// batch candidate the list does not hold leaves its part hidden.
class PlayerViewDataSource : public engine::Object, public engine::TableViewDataSource {
public:
    using PbUpgradeValue = com::zelno::veltrane::kr5::protocol::PbUpgradeValue;
    using PbUpgradeValueList = com::zelno::veltrane::kr5::protocol::PbUpgradeValueList;

    enum Mode : int { kModeNone = 0, kModeCharacter = 1, kModeCleanPointSingle = 3, kModeCleanPointBatch = 4 };
    static constexpr int kMainTag = 111;
    static constexpr int kFirstCompareTag = 112;
    static constexpr int kBatchCandidates = 4;
    static constexpr float kFallbackBarHeight = 26;
    static constexpr float kRowGap = 4;
    // The attribute kinds read from a fixed field; kinds 9 and 36 both read the block coefficient.
    enum Type : int {
        kAttack = 1,
        kDefense = 2,
        kHp = 3,
        kCsValue = 6,
        kCs = 7,
        kTenacity = 8,
        kBlockPercent = 9,
        kBlockValue = 10,
        kBlock = 11,
        kBreak = 12,
        kHit = 13,
        kDodge = 14,
        kAttackCs = 26,
        kDefenseCs = 27,
        kAttackPower = 30,
        kDefensePower = 31,
        kCsCoefficient = 35,
        kBlockCoefficient = 36,
    };

    // Null (and a log line) without values.
    static engine::Ref<PlayerViewDataSource> createCharacterProperty(const PbUpgradeValue* values, int group,
                                                                     float width);
    static engine::Ref<PlayerViewDataSource> createCleanPointSingle(const PbUpgradeValue* current,
                                                                    const PbUpgradeValue* rolled, int group,
                                                                    float width);
    static engine::Ref<PlayerViewDataSource> createCleanPointBatch(const PbUpgradeValue* current,
                                                                   const PbUpgradeValueList* candidates, int group,
                                                                   int index, float width);

    bool initCharacterProperty(const PbUpgradeValue* values, int group, float width);
    bool initCleanPointSingle(const PbUpgradeValue* current, const PbUpgradeValue* rolled, int group, float width);
    bool initCleanPointBatch(const PbUpgradeValue* current, const PbUpgradeValueList* candidates, int group, int index,
                             float width);

    // The value of a kind; with `times7` the kinds shown seven-fold are multiplied first. 0 and a log line for a
    // kind without a field.
    static float getBufferValue(const PbUpgradeValue* values, int type, bool times7);
    static const std::vector<int>& groupTypes(int group);
    static std::string typeName(int type);
    static std::string valueText(int type, float value);

    engine::Size tableCellSizeForIndex(engine::TableView* table, unsigned idx) override;
    engine::Ref<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, unsigned idx) override;
    unsigned numberOfCellsInTableView(engine::TableView* table) override;

    int getMode() const { return mode_; }
    static float rowHeight();

private:
    struct Change {
        std::string text;
        engine::Color3B color;
        bool up = true;
    };

    // The value a row shows for its kind: the coefficients as percents.
    static float shownValue(const PbUpgradeValue* values, int type);
    Change changeTowards(int type, const PbUpgradeValue* rolled) const;
    const PbUpgradeValue* candidate(int i) const;
    void fillCleanPointCell(engine::TableViewCell* cell, unsigned idx);

    int mode_ = kModeNone;
    int group_ = 0;
    float width_ = 0;
    const PbUpgradeValue* current_ = nullptr;
    const PbUpgradeValue* rolled_ = nullptr;
    const PbUpgradeValueList* candidates_ = nullptr;
    int batchIndex_ = 0;
    std::vector<std::string> names_;
    std::vector<std::string> values_;
    std::vector<int> rowTypes_;
};
