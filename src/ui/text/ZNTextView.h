#pragma once

#include <string>
#include <vector>

#include "scene/LayerColor.h"
#include "ui/text/ZNRichText.h"

namespace engine {
class Label;
}

// A coloured layer that shows a string of the brace markup (see ZNRichText) wrapped into rows of a fixed width, its
// first row's top at the view's top. Toasts, item descriptions and notices use it.
//
// A text of one plain or coloured run is one label that the engine wraps. Anything else is laid out word by word,
// and the decision to wrap uses an estimate (half the font size for a narrow character, the font size for a wide
// one) while placing uses the measured widths; a word the estimate lets in but whose measured width would pass the
// row's end opens the next row, so that no row is wider than the view. So text rows are spaced by the tallest label
// plus twice the line spacing, and several line feeds in a row make one new row. A word that does not fit is split
// where the estimate says; at least one character goes on an empty row, so a width below one character still makes
// progress.
class ZNTextView : public engine::LayerColor {
public:
    enum Alignment : int { kLeft = 0, kCenter = 1, kRight = 2 };
    static constexpr const char* kRowBarFolder = "title";
    static constexpr const char* kRowBarFile = "opening_bar.png";
    // Room a row bar keeps on each side of a row too wide for the half of the view that a bar covers.
    static constexpr float kRowBarMargin = 16;

    static engine::Ref<ZNTextView> create(const engine::Color4B& background, const std::string& text, float width,
                                          const std::string& fontName, float fontSize, const engine::Color3B& textColor,
                                          float lineSpacing);
    // As above with no line spacing; the view's anchor point is honoured for positioning and starts at (0, 0).
    static engine::Ref<ZNTextView> create(const engine::Color4B& background, const std::string& text, float width,
                                          const std::string& fontName, float fontSize,
                                          const engine::Color3B& textColor);

    // Ignored for an empty string.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setHorizontalAlignment(int alignment);
    // Outlines every label, and lays the text out again with the outlined widths, so that the rows keep to the
    // view's width and a row's centre is that of its text.
    void enableStroke(const engine::Color3B& color, float width);
    void addBackgroundForAllRow();
    engine::Size getMaxLabelContentSize() const;
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override;

    // Set: opacity is the background's own. Clear: it goes to the labels, pictures and bars instead.
    bool backgroundOpacity = true;

    const std::vector<engine::Ref<engine::Node>>& getNodes() const { return nodes_; }

private:
    struct Pen {
        float c = 0, x = 0, h = 0, f = 0, e = 0;
    };

    void createContent();
    void layOutSingleLabel(const ZNRichText& run);
    void layOutWords(const std::vector<engine::Ref<ZNRichText>>& runs);
    void placePicture(const ZNRichText& run, Pen& pen);
    void placeWords(const ZNRichText& run, Pen& pen);
    void newRow(Pen& pen) const;
    engine::Ref<engine::Label> makeLabel(const std::u32string& text, const engine::Color3B& color) const;
    void place(engine::Node* node, Pen& pen, float height);
    void updateAllLabel();
    std::vector<engine::Label*> getLabelsWithRowStartPoint(float y) const;
    int getLabelsWidth(const std::vector<engine::Label*>& row) const;
    // How far outlined labels side by side overlap: the outline on both sides of a label.
    float outlineOverlap() const;
    // How far a node moves the pen: its width, less the outline it shares with its neighbour.
    float advanceOf(const engine::Node& node) const;
    void offsetXAllLabel(const std::vector<engine::Label*>& row);
    // A row bar covers half the view, or the row and its margins when they are wider, within the view's width.
    float rowBarWidth(float row) const;

    std::string text_;
    float width_ = 0;
    float lineSpacing_ = 0;
    std::string fontName_;
    float fontSize_ = 0;
    engine::Color3B textColor_;
    engine::Color3B strokeColor_;
    float strokeWidth_ = 0;  // 0: no outline
    std::vector<engine::Ref<engine::Node>> nodes_;
    int alignment_ = kLeft;
    uint8_t rememberedOpacity_ = 255;
};
