#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

struct BattleClassicInfo;

// One single-player map on the map of battles: a round button with the map's name under it. Its look says whether
// the map's single-player part is cleared; a tap is told to the map view that made it.
class CCBBattleMapPoint : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"battle", "battleMapPoint"};
    // The point's centre lies this far left of and below its position.
    static constexpr float kCentreOffsetX = 5;
    static constexpr float kCentreOffsetY = 30;

    static engine::Ref<CCBBattleMapPoint> createView() { return ::createView<CCBBattleMapPoint>(); }

    // The row is borrowed from the map table, which outlives the screen.
    void initWithBattleInfo(const BattleClassicInfo* info, engine::Object* target);
    // The single-player part is cleared: the gold look.
    void open();
    void close();
    void setCenter(engine::Point centre);
    engine::Point getCenter() const;
    void action(engine::Button* sender, unsigned event);

    virtual const BattleClassicInfo* getInfo() const { return info_; }
    virtual void setInfo(const BattleClassicInfo* info) { info_ = info; }
    virtual bool getIsSingleDone() const { return isSingleDone_; }
    virtual void setIsSingleDone(bool done) { isSingleDone_ = done; }
    virtual int getValue() const { return value_; }
    virtual void setValue(int value) { value_ = value; }
    engine::Button* getButton() const { return btButton; }
    engine::Label* getNameLabel() const { return lbName; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void setLook(const char* normal, const char* highlighted);

    engine::Button* btButton = nullptr;
    engine::Label* lbName = nullptr;
    const BattleClassicInfo* info_ = nullptr;
    bool isSingleDone_ = false;
    int value_ = 0;
    engine::Weak<engine::Object> target_;
};

using CCBBattleMapPointLoader = CCBLoader<CCBBattleMapPoint>;
