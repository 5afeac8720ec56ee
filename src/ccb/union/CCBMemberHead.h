#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Sprite;
}  // namespace engine

// The small head tile of a union member: portrait, name and level under one button; the member picker fills it and
// dims the members it does not offer.
class CCBMemberHead : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"union", "memberHeadView"};

    static engine::Ref<CCBMemberHead> createView() { return ::createView<CCBMemberHead>(); }
    void onLoadCompleted() override {}

    using CCBBase::setOpacity;
    // 1 is fully opaque; the byte is the low 8 bits of opacity x 255.
    void setOpacity(float opacity);
    static unsigned char opacityByte(float opacity);

    engine::Button* getButton() const { return button; }
    engine::Label* getLevelLabel() const { return levelLabel; }
    engine::Label* getNameLabel() const { return nameLabel; }
    engine::Sprite* getPlayerIcon() const { return playerIcon; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Button* button = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Sprite* playerIcon = nullptr;
};

using CCBMemberHeadLoader = CCBLoader<CCBMemberHead>;
