/*
 * Supplies a table view with attribute rows in one of three modes: a character's own values, or
 * the current values beside one re-rolled set or a batch of candidates. The group picks the
 * attribute types and their order, shownValue reads a type's number from the message and valueText
 * turns it into text. Character rows are turned into text once, in init, while comparison rows are
 * worked out from the messages whenever a cell is filled. Cells are recycled, so the contrast rows
 * inside them are found by tag and updated, and made only when absent.
 */
#include "ccb/equip/PlayerViewDataSource.h"

#include <cmath>

#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/equip/PlayerViewContrastCell.h"
#include "core/Log.h"
#include "data/item/ItemSetMgr.h"
#include "protocol/UserProto.pb.h"

namespace {

constexpr engine::Color3B kLoss{255, 1, 1};
constexpr engine::Color3B kGain{12, 254, 0};
constexpr engine::Color3B kSame{255, 255, 255};
// Multiplying a coefficient by 100 in floating point can leave a tiny remainder; a remainder up to
// this size still counts as a whole percentage.
constexpr float kWholeTolerance = 0.0001f;
constexpr int kLastType = 36;

bool isSevenFold(int type) { return ItemSetMgr::bonusForm(type) == ItemSetMgr::BonusForm::Scaled; }

bool isPlain(int type) { return ItemSetMgr::bonusForm(type) == ItemSetMgr::BonusForm::Plain; }

}  // namespace

// Groups count from 1, and the order inside a group is the order of the rows. An unknown group
// gives the empty list, so the table simply has no rows. The lists are static, so the returned
// reference stays valid.
const std::vector<int>& PlayerViewDataSource::groupTypes(int group) {
    static const std::vector<int> none;
    static const std::vector<int> groups[] = {
        {kHp, kAttack, kDefense},
        {kAttackCs, kAttackPower, kCsValue, kCsCoefficient, kCs, kDefenseCs, kDefensePower},
        {kHit, kDodge, kBreak, kTenacity, kBlock, kBlockValue, kBlockPercent},
    };
    return group >= 1 && group <= 3 ? groups[group - 1] : none;
}

std::string PlayerViewDataSource::typeName(int type) {
    return TextFormat::format(Language::instance()->getText(("PLAYER_BUFFER_" + std::to_string(type)).c_str(), ""), {});
}

// Takes the unmultiplied number: a scaled type is multiplied by 7 here, so 10 reads "70". A plain
// type is rounded to a whole number, and the other types up to kLastType are percentages, 12 as
// "12%" and 12.5 as "12.50%". A type outside the range that is neither scaled nor plain gives an
// empty text.
std::string PlayerViewDataSource::valueText(int type, float value) {
    const double v = value;
    if (isSevenFold(type)) return TextFormat::format("%.f", {v * 7});
    if (isPlain(type)) return TextFormat::format("%.f", {v});
    if (type < 1 || type > kLastType) return {};
    const bool fraction = std::fabs(value - std::trunc(value)) > kWholeTolerance;
    return TextFormat::format(fraction ? "%.2f%%" : "%.f%%", {v});
}

// The factor of 7 applies only to the types read through scaled; rates and coefficients come back
// unchanged whatever times7 says. A null message and an unknown type both give 0, the latter with
// a log entry.
float PlayerViewDataSource::getBufferValue(const PbUpgradeValue* values, int type, bool times7) {
    if (!values) return 0;
    const auto scaled = [times7](int value) { return static_cast<float>(times7 ? value * 7 : value); };
    switch (type) {
        case kAttack:
            return scaled(values->attackbasic());
        case kDefense:
            return scaled(values->defensebasic());
        case kHp:
            return scaled(values->hpbasic());
        case kCsValue:
            return scaled(values->csvalue());
        case kCs:
            return static_cast<float>(values->cs());
        case kTenacity:
            return static_cast<float>(values->tenacity());
        case kBlockValue:
            return scaled(values->blockvalue());
        case kBlock:
            return static_cast<float>(values->block());
        case kBreak:
            return static_cast<float>(values->breakdata());
        case kHit:
            return static_cast<float>(values->hit());
        case kDodge:
            return static_cast<float>(values->dodge());
        case kAttackCs:
            return scaled(values->attackcs());
        case kDefenseCs:
            return scaled(values->defensecs());
        case kAttackPower:
            return scaled(values->attackpower());
        case kDefensePower:
            return scaled(values->defensepower());
        case kCsCoefficient:
            return values->cscoefficient();
        case kBlockCoefficient:
            return values->blockcoefficient();
        default:
            engine::log("找不到buffer类型%d", type);
            return 0;
    }
}

// The number valueText expects. The two coefficients are stored as fractions and become
// percentages here, 0.25 turning into 25. The others are read with times7 off, because valueText
// does that multiplication itself and would otherwise apply it twice.
float PlayerViewDataSource::shownValue(const PbUpgradeValue* values, int type) {
    if (type == kCsCoefficient) return values ? values->cscoefficient() * 100 : 0;
    if (type == kBlockPercent) return values ? values->blockcoefficient() * 100 : 0;
    return getBufferValue(values, type, false);
}

// Measures bar 1 for every mode, and falls back to a fixed height when the picture gives none, so
// that rows never collapse to the gap alone.
float PlayerViewDataSource::rowHeight() {
    const engine::Size bar = GameCommon::getImageSize(PlayerViewContrastCell::barFile(1).c_str());
    return (bar.height > 0 ? bar.height : kFallbackBarHeight) + kRowGap;
}

engine::Ref<PlayerViewDataSource> PlayerViewDataSource::createCharacterProperty(const PbUpgradeValue* values, int group,
                                                                                float width) {
    auto source = engine::make<PlayerViewDataSource>();
    return source->initCharacterProperty(values, group, width) ? source : nullptr;
}

engine::Ref<PlayerViewDataSource> PlayerViewDataSource::createCleanPointSingle(const PbUpgradeValue* current,
                                                                               const PbUpgradeValue* rolled, int group,
                                                                               float width) {
    auto source = engine::make<PlayerViewDataSource>();
    return source->initCleanPointSingle(current, rolled, group, width) ? source : nullptr;
}

engine::Ref<PlayerViewDataSource> PlayerViewDataSource::createCleanPointBatch(const PbUpgradeValue* current,
                                                                              const PbUpgradeValueList* candidates,
                                                                              int group, int index, float width) {
    auto source = engine::make<PlayerViewDataSource>();
    return source->initCleanPointBatch(current, candidates, group, index, width) ? source : nullptr;
}

bool PlayerViewDataSource::initCharacterProperty(const PbUpgradeValue* values, int group, float width) {
    // Only this mode refuses a missing message; the comparison modes accept null and read it as
    // zeros or as nothing to compare.
    if (!values) {
        engine::log("PlayerViewDataSource::initCharacterProperty wrong characterData");
        return false;
    }
    mode_ = kModeCharacter;
    group_ = group;
    width_ = width;
    current_ = values;
    if (group == 2) {
        engine::logDebug("========csCoefficient = %f", static_cast<double>(values->cscoefficient()));
        engine::logDebug("========blockCoefficient = %f", static_cast<double>(values->blockcoefficient()));
    }
    // The texts are fixed at this point, so a later change of the message does not reach the rows.
    // A new source is needed to show it.
    for (int type : groupTypes(group)) {
        names_.push_back(typeName(type));
        values_.push_back(valueText(type, shownValue(values, type)));
    }
    return true;
}

// Keeps the pointers and reads them each time a cell is filled, so both messages must outlive this
// source. A null rolled set leaves the rows with names and current values only.
bool PlayerViewDataSource::initCleanPointSingle(const PbUpgradeValue* current, const PbUpgradeValue* rolled, int group,
                                                float width) {
    mode_ = kModeCleanPointSingle;
    group_ = group;
    width_ = width;
    current_ = current;
    rolled_ = rolled;
    rowTypes_ = groupTypes(group);
    return true;
}

// index counts batches, not candidates; candidate turns it into a position in the list. The list
// is kept by pointer and must outlive this source.
bool PlayerViewDataSource::initCleanPointBatch(const PbUpgradeValue* current, const PbUpgradeValueList* candidates,
                                               int group, int index, float width) {
    mode_ = kModeCleanPointBatch;
    group_ = group;
    width_ = width;
    current_ = current;
    candidates_ = candidates;
    batchIndex_ = index;
    rowTypes_ = groupTypes(group);
    return true;
}

unsigned PlayerViewDataSource::numberOfCellsInTableView(engine::TableView*) {
    // Each mode fills only one of the two lists, so the count has to follow the mode.
    return static_cast<unsigned>(mode_ == kModeCharacter ? names_.size() : rowTypes_.size());
}

engine::Size PlayerViewDataSource::tableCellSizeForIndex(engine::TableView*, unsigned) { return {width_, rowHeight()}; }

// Batch b starts at entry b * kBatchCandidates, so batch 0 begins the list and batch 1 follows
// directly after it. A last batch that is not full gives null for its missing entries, which hides
// their parts in the row.
const PlayerViewDataSource::PbUpgradeValue* PlayerViewDataSource::candidate(int i) const {
    if (!candidates_ || i < 0 || batchIndex_ < 0) return nullptr;
    const int at = batchIndex_ * kBatchCandidates + i;
    return at < candidates_->upgradevalue_size() ? &candidates_->upgradevalue(at) : nullptr;
}

// The difference is taken before formatting, so for a scaled type going from 10 to 12 the text is
// "+14". A loss brings its own minus sign from the formatting; gains and zero get a plus added.
// Zero reads "+0" or "+0%", the texts on which the contrast cell hides its arrow.
PlayerViewDataSource::Change PlayerViewDataSource::changeTowards(int type, const PbUpgradeValue* rolled) const {
    const float d = shownValue(rolled, type) - shownValue(current_, type);
    if (d < 0) return {valueText(type, d), kLoss, false};
    if (d > 0) return {"+" + valueText(type, d), kGain, true};
    return {"+" + valueText(type, 0), kSame, true};
}

engine::Ref<engine::TableViewCell> PlayerViewDataSource::tableCellAtIndex(engine::TableView* table, unsigned idx) {
    // A recycled cell still holds the contrast rows of its former index, so what follows must
    // overwrite their text, background and position.
    engine::Ref<engine::TableViewCell> cell = table ? table->dequeueCell() : nullptr;
    if (!cell) cell = engine::TableViewCell::create();
    // The row is the bar and the gap above it.
    const float y = kRowGap;
    if (mode_ == kModeCharacter) {
        if (idx >= names_.size()) return cell;
        auto* main = cell->getChildByTag<PlayerViewContrastCell>(kMainTag);
        if (!main) {
            // In this mode the group number also selects the bar picture; the comparison rows use
            // bar 1.
            engine::Ref<PlayerViewContrastCell> made =
                PlayerViewContrastCell::create(group_, width_, names_[idx], "", values_[idx]);
            if (!made) return cell;
            made->setTag(kMainTag);
            cell->addChild(made.get());
            main = made.get();
        } else {
            main->setLabelText(names_[idx], "", values_[idx]);
            main->setBg(group_);
        }
        main->setPosition(0, y);
        return cell;
    }
    fillCleanPointCell(cell.get(), idx);
    return cell;
}

// Puts the name and current value on the left and the changes to the right. With a single re-roll,
// a row 600 wide splits into two halves of 300. In a batch, a row 1000 wide has its main part from
// -20 to 260, and the changes, each 190 wide, start at 240, 430 and so on.
void PlayerViewDataSource::fillCleanPointCell(engine::TableViewCell* cell, unsigned idx) {
    if (idx >= rowTypes_.size()) return;
    const int type = rowTypes_[idx];
    const std::string name = typeName(type);
    const std::string value = valueText(type, shownValue(current_, type));
    engine::logDebug("idx=%d, name=%s", static_cast<int>(idx), name.c_str());
    const float y = kRowGap;
    const bool batch = mode_ == kModeCleanPointBatch;
    const float mainWidth = batch ? width_ * 0.28f : width_ / 2;
    const engine::Point mainAt{batch ? -0.02f * width_ : 0, y};
    auto* main = cell->getChildByTag<PlayerViewContrastCell>(kMainTag);
    if (!main) {
        engine::Ref<PlayerViewContrastCell> made = PlayerViewContrastCell::create(1, mainWidth, name, "", value);
        if (!made) return;
        made->setTag(kMainTag);
        cell->addChild(made.get());
        main = made.get();
    } else {
        main->setLabelText(name, "", value);
        main->setBg(1);
    }
    main->setPosition(mainAt);
    const int parts = batch ? kBatchCandidates : 1;
    for (int i = 0; i < parts; ++i) {
        const PbUpgradeValue* rolled = batch ? candidate(i) : rolled_;
        const float partWidth = batch ? width_ * 0.19f : width_ / 2;
        const engine::Point at{batch ? width_ * (0.24f + 0.19f * static_cast<float>(i)) : width_ / 2, y};
        // Every candidate has its own tag counted up from kFirstCompareTag, so kMainTag must stay
        // outside that run or the lookups would mix up the parts.
        auto* part = cell->getChildByTag<PlayerViewContrastCell>(kFirstCompareTag + i);
        if (!rolled) {
            // Hidden rather than removed, so the part can serve again when the cell is recycled
            // for a row that has a candidate.
            if (part) part->setVisible(false);
            continue;
        }
        const Change change = changeTowards(type, rolled);
        if (!part) {
            engine::Ref<PlayerViewContrastCell> made =
                PlayerViewContrastCell::createForCleanPoint(1, partWidth, change.text, change.color, change.up);
            if (!made) continue;
            made->setTag(kFirstCompareTag + i);
            cell->addChild(made.get());
            part = made.get();
        } else {
            part->setCleanPointText(change.text, change.color, change.up);
            part->setBg(1);
        }
        part->setPosition(at);
        // Needed for a recycled part that an earlier fill had hidden.
        part->setVisible(true);
    }
}
