#pragma once

#include <string>

#include "core/Ref.h"
#include "scene/Node.h"

namespace engine {
class Label;
class LayerColor;
class Sprite;
}  // namespace engine

// One row of the character attribute tables: a bar stretched to the row's width with text on it. Three forms: the
// standard row (name left, value right, optional centre text), the comparison part of the re-roll rows (a signed
// change with a coloured up or down arrow) and the grade row (name, old value, arrow, new value in green). Its
// position is its lower left corner.
class PlayerViewContrastCell : public engine::Node {
public:
    static constexpr float kFontSize = 22;
    static constexpr float kGradeFontSize = 18;
    static constexpr float kGradeScale = 0.8f;
    static constexpr float kTextShare = 0.8f;
    static constexpr float kStrokeWidth = 2;

    static engine::Ref<PlayerViewContrastCell> create(int bg, float width, const std::string& left,
                                                      const std::string& centre, const std::string& right);
    static engine::Ref<PlayerViewContrastCell> createForCleanPoint(int bg, float width, const std::string& text,
                                                                   const engine::Color3B& color, bool up);
    static engine::Ref<PlayerViewContrastCell> createForGradeView(int bg, float width, const std::string& left,
                                                                  const std::string& centre, const std::string& right);
    ~PlayerViewContrastCell() override;

    // The bar picture of a background number.
    static std::string barFile(int bg);

    void setLabelText(const std::string& left, const std::string& centre, const std::string& right);
    void setCleanPointText(const std::string& text, const engine::Color3B& color, bool up);
    void setBg(int bg);

    engine::Sprite* getBackground() const { return background_.get(); }
    engine::Label* getLeftLabel() const { return left_.get(); }
    engine::Label* getCentreLabel() const { return centre_.get(); }
    engine::Label* getRightLabel() const { return right_.get(); }
    engine::Sprite* getArrow() const { return arrow_.get(); }
    bool isCleanPoint() const { return box_ != nullptr; }

private:
    enum class Form { kStandard, kCleanPoint, kGrade };

    using engine::Node::init;

    bool init(int bg, float width, const std::string& left, const std::string& centre, const std::string& right);
    bool initForCleanPoint(int bg, float width, const std::string& text, const engine::Color3B& color, bool up);
    bool initForGradeView(int bg, float width, const std::string& left, const std::string& centre,
                          const std::string& right);
    bool addBackground(int bg, float width, float scaleX, float scaleY);
    engine::Ref<engine::Label> addLabel(float size, const engine::Color3B& color, const engine::Size& dimensions,
                                        int alignment);
    void layoutCleanPoint();

    Form form_ = Form::kStandard;
    float width_ = 0;
    float scaleX_ = 1, scaleY_ = 1;
    engine::Ref<engine::Sprite> background_;
    engine::Ref<engine::Label> left_, centre_, right_;
    engine::Ref<engine::LayerColor> box_;
    engine::Ref<engine::Sprite> arrow_;
    std::string leftText_, centreText_, rightText_;
};
