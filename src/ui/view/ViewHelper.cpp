/*
 * Builds labels, digit labels and edit boxes, and works out the font sizes, anchors and colours
 * they take. The builders share one path: create the part, return null if that failed, style it,
 * and in the add functions attach it to the given node as the last step. No state is kept between
 * calls, so a call depends on its arguments and the constants alone.
 */
#include "ui/view/ViewHelper.h"

#include "render/Texture.h"
#include "scene/Scale9Sprite.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "widget/EditBox.h"

namespace {

// Indexed by ViewHelper::TextSize, so the entries must keep that enum's order: kTiny gives 13,
// kHuge gives 35.
constexpr int kFontSizes[] = {13, 16, 25, 30, 35};
constexpr int kOtherFontSize = 25;
constexpr float kLabelStrokeWidth = 2;
// A digit strip is cut into this many equal cells when the caller gives no glyph width.
constexpr int kDigits = 10;
constexpr int kFirstDigitCode = '0';
constexpr const char* kInputBackground = "ccb/ccbResources/common/input.png";

}  // namespace

// Both bounds are tested before the table is read: 3 gives 30, while -1, 5 or a real point size
// such as 24 gives 25.
int ViewHelper::getFontSize(int size) {
    return size >= 0 && size < static_cast<int>(std::size(kFontSizes)) ? kFontSizes[size] : kOtherFontSize;
}

void ViewHelper::setNodeAnchor(engine::Node* node, int align) {
    if (!node || align < kBottomLeft || align > kTopRight) return;
    // Halving the steps 0, 1 and 2 gives anchors 0, 0.5 and 1. kTopLeft is 6: 6 % 3 is column 0
    // and 6 / 3 is row 2, so the anchor is (0, 1).
    const float column = static_cast<float>(align % 3) * 0.5f;
    const float row = static_cast<float>(align / 3) * 0.5f;
    node->setAnchorPoint(engine::Point(column, row));
}

engine::Ref<engine::Label> ViewHelper::createLabelTTF(const std::string& text, int size,
                                                      const engine::Size& dimensions) {
    engine::Ref<engine::Label> label =
        engine::Label::create(text, kFontName, static_cast<float>(getFontSize(size)), dimensions,
                              engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    if (!label) return nullptr;
    // The content size is the box asked for, so the centred anchor refers to that box and not to
    // the text inside it.
    label->setContentSize(dimensions);
    label->setAnchorPoint(engine::Point(0.5f, 0.5f));
    return label;
}

void ViewHelper::setLabelProperty(engine::Label* label, const char* text, const engine::Color3B& color,
                                  const engine::Color3B& strokeColor, float fontSize, float strokeWidth) {
    if (!label) return;
    label->setFontSize(fontSize);
    label->setFontName(kFontName);
    if (text) label->setString(text);
    label->setColor(color);
    // A width of 0 makes no call, so an outline the label already has is not removed here.
    if (strokeWidth > 0) label->enableStroke(strokeColor, strokeWidth);
}

bool ViewHelper::initTitleWith(engine::Label* label, const char* text) {
    if (!label || !text) return false;
    label->setColor(kTitleColor);
    label->enableStroke(kTitleStroke, kTitleStrokeWidth);
    label->setString(text);
    return true;
}

engine::Label* ViewHelper::addLabelTo(engine::Node* node, const char* text, const char* font, float fontSize,
                                      const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                                      engine::TextVAlignment vAlignment, const engine::Point& anchor,
                                      const engine::Point& position, const engine::Color3B& color,
                                      const engine::Color3B& strokeColor) {
    if (!node || !text || !font) return nullptr;
    engine::Ref<engine::Label> label = engine::Label::create(text, font, fontSize, dimensions, hAlignment, vAlignment);
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    label->setColor(color);
    label->enableStroke(strokeColor, kLabelStrokeWidth);
    node->addChild(label, 0);
    // The local reference ends here, so the plain pointer is good only while the label is held
    // elsewhere, as by its parent.
    return label;
}

engine::Ref<engine::LabelAtlas> ViewHelper::getNumLabel(const std::string& image, const std::string& text, int unused) {
    engine::Ref<engine::Texture> strip = createTextureWithFile(image);
    if (!strip) return nullptr;
    // A strip 320 wide gives cells of 32; one 325 wide also gives 32, since the cast drops the
    // fraction. The overload called here loads the strip again.
    return getNumLabel(image, text, unused, static_cast<int>(strip->getContentSize().width / kDigits));
}

engine::Ref<engine::LabelAtlas> ViewHelper::getNumLabel(const std::string& image, const std::string& text, int,
                                                        int glyphWidth) {
    engine::Ref<engine::Texture> strip = createTextureWithFile(image);
    if (!strip) return nullptr;
    auto label = engine::make<engine::LabelAtlas>();
    const int glyphHeight = static_cast<int>(strip->getContentSize().height);
    // Cells count up from the code of '0', so '3' uses the fourth cell. A failed init drops the
    // label and returns null.
    return label->initWithString(text, strip, glyphWidth, glyphHeight, kFirstDigitCode) ? label : nullptr;
}

engine::Ref<engine::EditBox> ViewHelper::createEditBox(const std::string& placeholder, int size,
                                                       const engine::Size& boxSize) {
    engine::Ref<engine::EditBox> box = engine::EditBox::create(boxSize, engine::Scale9Sprite::create(kInputBackground));
    if (!box) return nullptr;
    box->setAnchorPoint(engine::Point(0, 0));
    box->setFont(kFontName, static_cast<float>(getFontSize(size)));
    box->setFontColor(kInputTextColor);
    box->setPlaceHolder(placeholder);
    box->setReturnType(engine::KeyboardReturnType::Done);
    return box;
}

engine::EditBox* ViewHelper::addEditBoxTo(engine::Node* node, const engine::Size& boxSize, float fontSize,
                                          const char* background) {
    if (!node) return nullptr;
    // A null background must not reach Scale9Sprite::create() as a path, so the frame stays null
    // and the box is created with none.
    engine::Ref<engine::Scale9Sprite> frame = background ? engine::Scale9Sprite::create(background) : nullptr;
    engine::Ref<engine::EditBox> box = engine::EditBox::create(boxSize, frame);
    if (!box) return nullptr;
    box->setAnchorPoint(engine::Point(0, 0));
    box->setFont(kFontName, fontSize);
    box->setPlaceHolder("");
    box->setReturnType(engine::KeyboardReturnType::Done);
    node->addChild(box);
    return box;
}

engine::Color3B ViewHelper::getColorRGB3I(int r, int g, int b) {
    // The casts keep the low eight bits and do not clamp: 255 stays 255, 256 becomes 0 and -1
    // becomes 255.
    return {static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b)};
}

engine::Color3B ViewHelper::getColorRGB3f(float r, float g, float b) {
    // Fractions are cut, not rounded: 0.5 gives 127.5 and so 127, and only a full 1 reaches 255.
    return getColorRGB3I(static_cast<int>(r * 255), static_cast<int>(g * 255), static_cast<int>(b * 255));
}
