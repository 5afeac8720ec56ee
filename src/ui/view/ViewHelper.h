/*
 * Declares a set of static functions, so callers need no object and pass the node, label or button
 * to work on. Ownership shows in the return type: functions that make a loose part return a
 * counted reference, which the caller must hold or attach, while functions that add a part to a
 * node return a plain pointer that owns nothing. Short overloads fill in defaults and forward to
 * the longest one, so a change of behaviour belongs there. The constants are shared by several
 * functions, and some enums are used as numbers, so their order matters.
 */
#pragma once

#include <functional>
#include <string>

#include "core/Geometry.h"
#include "core/Ref.h"
#include "text/TextStyle.h"
#include "widget/Control.h"

namespace engine {
// Declarations are enough because this header names these types only in pointers, references and
// signatures. A source file that calls their members has to include their own headers, as
// ViewHelper.cpp does for Label and EditBox.
class Button;
class EditBox;
class Label;
class LabelAtlas;
class LayerColor;
class Node;
class ScrollView;
class Scale9Sprite;
class Sprite;
class Texture;
}  // namespace engine

// Named only as the pointer type that addCover() returns; using that pointer's members needs the
// full class.
class CCBBase;

// The services every screen uses instead of building common parts itself: labels in the game's font and sizes,
// edit boxes, buttons with the standard title colours, sprites from loose files or from the art archive (decoded
// once per path), framed panels built from picture pieces, a flash, a flip between two nodes, two scroll-view
// services, and (ViewHelperToasts.cpp) the toasts, the busy indicator and the touch-blocking cover. Main thread only;
// missing pictures and null nodes make a service do nothing, with a log line where a picture is missing.
class ViewHelper {
public:
    using Handler = engine::Control::Handler;

    // The face for titles, buttons and edit boxes; toasts have a font constant of their own below.
    static constexpr const char* kFontName = "Arial";
    // Colour, outline colour and outline width are applied together by initTitleWith() and
    // setNormalButtonTitle(), so changing one alters title labels and normal button titles alike.
    static constexpr engine::Color3B kTitleColor{255, 239, 129};
    static constexpr engine::Color3B kTitleStroke{67, 0, 0};
    static constexpr float kTitleStrokeWidth = 2;
    static constexpr float kNormalTitleFontSize = 28;
    // setButtonToGray() gives this to both the background and the title. The colours they had
    // before are not remembered: resetButtonColor() sets white, so a title in another colour has
    // to be coloured again afterwards.
    static constexpr engine::Color3B kGreyedColor{166, 166, 166};
    static constexpr int kFlipOutTag = 222222;
    static constexpr int kFlipInTag = 333333;

    // Positions in the size table of getFontSize(), not point sizes. A new value needs a table
    // entry at the same position, or it falls back to 25.
    enum TextSize { kTiny = 0, kSmall = 1, kMedium = 2, kLarge = 3, kHuge = 4 };
    // 3 x row + column: columns left, centre, right; rows bottom, middle, top.
    enum Align {
        // setNodeAnchor() does arithmetic on these values, so none may be inserted or moved.
        // kRight is 5, which is column 2 of row 1 and gives the anchor (1, 0.5).
        kBottomLeft = 0,
        kBottom,
        kBottomRight,
        kLeft,
        kCenter,
        kRight,
        kTopLeft,
        kTop,
        kTopRight,
    };

    // --- labels, fonts, edit boxes ---------------------------------------------------------------------------
    static const char* getFontName() { return kFontName; }
    // Takes a TextSize and returns the size to hand to a label or edit box. Passing a result back
    // in gives 25 for all sizes, since the smallest is 13 and lies past the table's end.
    static int getFontSize(int size);
    // A null node or a value outside Align leaves the anchor as it was.
    static void setNodeAnchor(engine::Node* node, int align);
    // The size is a TextSize; the text is centred both ways in the box, and the anchor is the
    // middle of that box.
    static engine::Ref<engine::Label> createLabelTTF(const std::string& text, int size, const engine::Size& dimensions);
    // Restyles an existing label. A null text keeps its present string, and here the font size is
    // used as given, not looked up.
    static void setLabelProperty(engine::Label* label, const char* text, const engine::Color3B& color,
                                 const engine::Color3B& strokeColor, float fontSize, float strokeWidth);
    // Returns false, with the label untouched, when the label or the text is null. The font and
    // its size stay as the label has them.
    static bool initTitleWith(engine::Label* label, const char* text);
    // The label is added at z order 0 with a fixed outline width of 2. Null comes back when the
    // node, text or font is null or the label cannot be made.
    static engine::Label* addLabelTo(engine::Node* node, const char* text, const char* font, float fontSize,
                                     const engine::Size& dimensions, engine::TextHAlignment hAlignment,
                                     engine::TextVAlignment vAlignment, const engine::Point& anchor,
                                     const engine::Point& position, const engine::Color3B& color,
                                     const engine::Color3B& strokeColor);
    // For a strip that is exactly ten digits wide, as the cell width is a tenth of the picture.
    // The last argument has no effect.
    static engine::Ref<engine::LabelAtlas> getNumLabel(const std::string& image, const std::string& text, int unused);
    // For strips that are not ten cells wide. With eleven cells of 20 the picture is 220 wide, and
    // a tenth of it would give 22 and cut across the glyphs; passing 20 keeps the cells aligned.
    static engine::Ref<engine::LabelAtlas> getNumLabel(const std::string& image, const std::string& text, int unused,
                                                       int glyphWidth);
    // The common input picture is a light panel, so its boxes type in dark ink; a screen may still set its own.
    static constexpr engine::Color3B kInputTextColor{43, 45, 66};
    // The size is a TextSize here, while addEditBoxTo() takes the font size itself. The box comes
    // back without a parent, anchored at its bottom left corner.
    static engine::Ref<engine::EditBox> createEditBox(const std::string& placeholder, int size,
                                                      const engine::Size& boxSize);
    // A null background makes a box without a frame. Unlike createEditBox() it sets no text
    // colour, so a caller that wants a certain one sets it on the returned box.
    static engine::EditBox* addEditBoxTo(engine::Node* node, const engine::Size& boxSize, float fontSize,
                                         const char* background);

    // --- buttons ------------------------------------------------------------------------------------------------
    static void setControlButtonTitle(engine::Button* button, const std::string& title);
    // Sets text and colour for all four states, but the font size and outline go to the button's
    // current title label alone.
    static void setControlButtonTitle(engine::Button* button, const std::string& title, const engine::Color3B& color,
                                      const engine::Color3B& strokeColor, float fontSize, float strokeWidth);
    static void setNormalButtonTitle(engine::Button* button, const std::string& title);
    // Restyles the labels of all four states and leaves their text as it is.
    static void enableControlButtonStroke(engine::Button* button, const engine::Color3B& color,
                                          const engine::Color3B& strokeColor, float fontSize, float strokeWidth);
    static void resetButtonColor(engine::Button* button, engine::ControlState state);
    static void setButtonToGray(engine::Button* button, engine::ControlState state);
    static void setButtonToGray(engine::Button* button);
    // Scales the state's background; the title keeps its size.
    static void setButtonScale(engine::Button* button, engine::ControlState state, float scale);
    static void setButtonScale(engine::Button* button, float scale);
    // Colours the state's label directly, without changing the title colour the button stores for
    // that state.
    static void setButtonTextColorForState(engine::Button* button, const engine::Color3B& color,
                                           engine::ControlState state);
    static void setButtonTextColor(engine::Button* button, const engine::Color3B& color);
    // Takes the plain numbers 1 for normal, 4 for disabled and 8 for selected. Any other number, 2
    // included, changes nothing.
    static void setButtonState(engine::Button* button, int state);
    static void setControlButtonBg(engine::Button* button, engine::ControlState state, const std::string& picture);
    // Same use as setControlButtonBg(), but the picture goes through createSpriteWithFile(), so it
    // is decoded on every call.
    static void setControlButtonBgNew(engine::Button* button, engine::ControlState state, const std::string& picture);
    // The button takes the size of the normal picture. An empty handler is allowed and adds no
    // action.
    static engine::Ref<engine::Button> createControlButton(const std::string& normal, const std::string& highlighted,
                                                           const std::string& title, float fontSize,
                                                           const engine::Color3B& titleColor,
                                                           const engine::Color3B& strokeColor, float strokeWidth,
                                                           Handler action);
    // Has no pictures, so the caller must give the size.
    static engine::Ref<engine::Button> createControlButton(const std::string& title, float fontSize,
                                                           const engine::Color3B& titleColor,
                                                           const engine::Size& preferredSize, Handler action);
    static engine::Ref<engine::Button> createControlButton(const std::string& normal, const std::string& highlighted,
                                                           Handler action);

    // --- sprites and textures -----------------------------------------------------------------------------------
    // Decoded afresh on every call, not cached.
    static engine::Ref<engine::Sprite> createSpriteWithFile(const std::string& path);
    static engine::Ref<engine::Texture> createTextureWithFile(const std::string& path);
    // From the art archive through the art table of the texture cache.
    static engine::Ref<engine::Sprite> createSpriteWithFileUsingRandomReader(const std::string& path);
    static void setSpriteTexture(engine::Sprite* sprite, const std::string& path);
    static void setSpriteTextureUsingReader(engine::Sprite* sprite, const std::string& path);
    static void setSpriteTextureUsingRandomReader(engine::Sprite* sprite, const std::string& path);
    static engine::Sprite* addImageTo(engine::Node* node, const std::string& picture, const engine::Point& position);
    static engine::Sprite* addImageToCenter(engine::Node* node, const std::string& picture,
                                            const engine::Point& position);
    static engine::Sprite* addImageToUsingRandomReader(engine::Node* node, const std::string& picture,
                                                       const engine::Point& position);
    static void addItemStarView(int stars, engine::Node* node);

    // --- panels, backgrounds, effects ---------------------------------------------------------------------------
    static engine::LayerColor* addColorViewTo(engine::Node* node, const engine::Rect& rect,
                                              const engine::Color4B& color);
    // The third argument picks the overload: a colour makes a plain layer, a picture path a
    // stretched sprite.
    static engine::Scale9Sprite* addColorViewTo(engine::Node* node, const engine::Rect& rect,
                                                const std::string& picture);
    static engine::Node* addLevelBgViewTo(engine::Node* node, const engine::Rect& rect, const std::string& left,
                                          const std::string& middle, const std::string& right);
    static engine::Node* addMidViewBg1(engine::Node* node, const engine::Rect& rect);
    static engine::Node* addMinBgView(engine::Node* node, const engine::Rect& rect, bool withTitle);
    // The ending 1 asks for the title part and 2 leaves it out; the addPopBgView pair below
    // follows the same rule.
    static engine::Node* addMinBgView1(engine::Node* node, const engine::Rect& rect) {
        return addMinBgView(node, rect, true);
    }
    static engine::Node* addMinBgView2(engine::Node* node, const engine::Rect& rect) {
        return addMinBgView(node, rect, false);
    }
    static engine::Node* addPopBgView(engine::Node* node, const engine::Rect& rect, bool withTitle);
    static engine::Node* addPopBgView1(engine::Node* node, const engine::Rect& rect) {
        return addPopBgView(node, rect, true);
    }
    static engine::Node* addPopBgView2(engine::Node* node, const engine::Rect& rect) {
        return addPopBgView(node, rect, false);
    }
    static void addBackground(engine::Node* node);
    // A white layer that fades in, holds and fades out, then is handed to the callback (which decides its fate).
    static engine::LayerColor* addFlashEffect(engine::Node* node, const engine::Size& size,
                                              std::function<void(engine::Node*)> callback);
    static void setOpacity(engine::Node* node, uint8_t opacity);
    // Components are expected in 0 to 255.
    static engine::Color3B getColorRGB3I(int r, int g, int b);
    // Components are expected in 0 to 1.
    static engine::Color3B getColorRGB3f(float r, float g, float b);

    // --- transitions and scroll views ---------------------------------------------------------------------------
    static void doTransitionAni(engine::Node* outgoing, engine::Node* incoming, float duration,
                                std::function<void(engine::Node*)> callback);
    static void doTransitionAni(engine::Node* outgoing, engine::Node* incoming, float duration) {
        // The null becomes an empty std::function, which throws when called, so the overload that
        // receives it must test it first.
        doTransitionAni(outgoing, incoming, duration, nullptr);
    }
    // The type of the fourth argument decides between the overloads: a number is a delay, a
    // callable or nullptr is the callback.
    static void doTransitionAni(engine::Node* outgoing, engine::Node* incoming, float duration, float delay);
    static void moveScrollToTop(engine::ScrollView* scrollView);
    static bool containsTouchPoint(const engine::Point& point, const engine::Node* node, bool withChildren);

    // --- toasts, busy indicator, cover (ViewHelperToasts.cpp) ---------------------------------------------------
    static constexpr const char* kToastFont = "WenQuanYi Micro Hei Mono";
    static constexpr float kToastFontSize = 24;
    static constexpr float kToastWidth = 960;
    static constexpr int kFadeToastTag = 111111;
    static constexpr int kFadeToastActionTag = 1;
    static constexpr int kCoverTag = 1000000;
    // The largest 32-bit int, so no sibling can have a higher z order. The cover is one below:
    // with the same parent it sorts under the indicator, though its touch priority comes first.
    static constexpr int kBusyIndicatorZ = 0x7fffffff;
    static constexpr int kCoverZ = 0x7ffffffe;

    // The toast overloads down to showToastText() end here; a colour left out becomes white and a
    // delay left out becomes 0.
    static void showZNToastText(const std::string& text, const engine::Color3B& color, float delay);
    static void showZNToastText(const std::string& text, const engine::Color3B& color) {
        showZNToastText(text, color, 0);
    }
    static void showZNToastText(const std::string& text) { showZNToastText(text, engine::colors::white, 0); }
    static void showToastText(const std::string& text, const engine::Color3B& color, float delay) {
        showZNToastText(text, color, delay);
    }
    static void showToastText(const std::string& text, const engine::Color3B& color) { showZNToastText(text, color); }
    static void showToastText(const std::string& text) { showZNToastText(text); }
    static void showToastTextByLocalizable(const std::string& key);
    static void showFadeToastText(const std::string& text, const engine::Color3B& color);
    static void showFadeToastText(const std::string& text) { showFadeToastText(text, engine::colors::white); }
    static void addToastEffect(engine::Node* node, float distance, float duration);
    static void startLoading();
    static void stopLoading();
    static bool isLoading();
    // The held cover, made and shown when none is; null when the cover cannot be loaded.
    static CCBBase* addCover();
    static void removeCover();
};
