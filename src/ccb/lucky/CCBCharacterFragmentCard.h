#pragma once

#include <string>

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The card of a whole character that a lucky-box draw yields: the grade's back and frame, the character's picture
// and job, its name and as many stars as its grade.
class CCBCharacterFragmentCard : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"fragmentGetView", "characterFragmentCard"};
    static constexpr int kStars = 6;
    static constexpr float kTitleSize = 20;
    static constexpr float kTitleStroke = 2;

    static engine::Ref<CCBCharacterFragmentCard> createView() { return ::createView<CCBCharacterFragmentCard>(); }

    void initWith(int job, bool complete);

    virtual int getJobId() const { return jobId_; }
    virtual void setJobId(int job) { jobId_ = job; }
    virtual bool getIsPerfectCard() const { return perfect_; }
    virtual void setIsPerfectCard(bool perfect) { perfect_ = perfect; }
    virtual const std::string& getItemName() const { return itemName_; }
    virtual void setItemName(const std::string& name) { itemName_ = name; }
    virtual int getItemId() const { return itemId_; }
    virtual void setItemId(int id) { itemId_ = id; }

    engine::Label* getTitleLabel() const { return lb_title; }
    int visibleStars() const;

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    int jobId_ = -1;
    bool perfect_ = false;
    std::string itemName_;
    int itemId_ = -1;

    engine::Label* lb_title = nullptr;
    engine::Sprite* spr_character_icon = nullptr;
    engine::Sprite* spr_role_icon = nullptr;
    engine::Sprite* spr_bg = nullptr;
    engine::Sprite* spr_f = nullptr;
    engine::Sprite* starSpr = nullptr;
};

using CCBCharacterFragmentCardLoader = CCBLoader<CCBCharacterFragmentCard>;
