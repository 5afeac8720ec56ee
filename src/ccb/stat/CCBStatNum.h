#pragma once

#include <string>

#include "core/Ref.h"
#include "render/Texture.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Sprite;
}  // namespace engine

// An icon and a number drawn from one strip of thirteen digit glyphs ("0" to "9", then the signs selected by ':',
// ';' and '<'), one quad to a character, flushed once per number through the batch renderer.
class CCBStatNum : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"stat", "statNum"};
    static constexpr const char* kDigitStrip = "ccb/ccbResources/stat/number_4.png";
    static constexpr int kGlyphCount = 13;

    static engine::Ref<CCBStatNum> createView() { return ::createView<CCBStatNum>(); }
    CCBStatNum();

    // Styles 0 to 3 are currency icons, 4 to 6 pictures of the packed archive made with a and b; others do nothing.
    void setType(int style, int a, int b);
    void setNum(int num) { num_ = num; }
    int getNum() const { return num_; }
    void setNumString(const std::string& text) { numText_ = text; }
    const std::string& getNumString() const { return numText_; }
    void setNumTex(engine::Texture* texture) { digits_ = texture; }
    engine::Texture* getNumTex() const { return digits_; }
    void setIconAndPlusVisible(bool visible);
    void showObjAni();
    // The text drawn: the number text when set, else the number.
    std::string drawnText() const;

    void draw() override;

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Sprite* imgIcon = nullptr;
    engine::Node* numLayer = nullptr;
    int num_ = 0;
    std::string numText_;
    engine::Ref<engine::Texture> digits_;
};

using CCBStatNumLoader = CCBLoader<CCBStatNum>;
