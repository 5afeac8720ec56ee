#pragma once

#include <string>

#include "input/TextInput.h"
#include "widget/Control.h"
#include "widget/EditText.h"

namespace engine {

class EditBox;
class Label;
class LayerColor;

// Told when editing starts and ends, when the text changes and when the return key is pressed.
class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* box) {}
    virtual void editBoxEditingDidEnd(EditBox* box) {}
    virtual void editBoxTextChanged(EditBox* box, const std::string& text) {}
    virtual void editBoxReturn(EditBox* box) {}
};

// A one-line text field. A tap on it takes the keyboard (the platform's text input, input methods included);
// the return key, a tap on another field or leaving the stage gives it back. An empty field shows its placeholder
// in the placeholder colour; a password field shows one mask character for each character. While the field takes
// typing, a blinking caret in the text colour stands where the next character goes: after the text, or at the
// start over an empty field's placeholder.
class EditBox : public Control, public TextInputReceiver {
public:
    static constexpr float kTextPadding = 5;
    static constexpr float kCaretWidth = 2;
    // The caret is shown and hidden for this long in turn.
    static constexpr float kCaretBlinkSeconds = 0.5f;

    static Ref<EditBox> create(const Size& size, Node* background = nullptr);
    bool initWithSize(const Size& size, Node* background);
    ~EditBox() override;

    void setText(const std::string& utf8);
    const std::string& getText() const { return text_.getText(); }
    void setPlaceHolder(const std::string& utf8);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFont(const std::string& name, float size);
    void setFontName(const std::string& name);
    void setFontSize(float size);
    void setFontColor(const Color3B& color);
    void setPlaceholderFontColor(const Color3B& color);
    const Color3B& getPlaceholderFontColor() const { return placeholderColor_; }
    void setInputMode(EditBoxInputMode mode);
    EditBoxInputMode getInputMode() const { return text_.getInputMode(); }
    void setInputFlag(EditBoxInputFlag flag);
    EditBoxInputFlag getInputFlag() const { return flag_; }
    void setReturnType(KeyboardReturnType type) { returnType_ = type; }
    KeyboardReturnType getReturnType() const { return returnType_; }
    void setMaxLength(int length);
    int getMaxLength() const { return text_.getMaxLength(); }
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }
    // Replaces the background; it takes the box's size.
    void setBackground(Node* background);
    Node* getBackground() const { return background_; }
    // What the field shows now: the (masked) text with any composition, or the placeholder.
    std::string getDisplayedText() const;
    Label* getLabel() const { return label_; }
    // Shown only while editing (and then blinking); as high as the font size, centred across the box.
    LayerColor* getCaret() const { return caret_; }

    // The background takes the new size; the text stays centred across the height.
    void setContentSize(const Size& size) override;

    void beginEditing();
    void endEditing();
    bool isEditing() const { return editing_; }
    // Inserts the clipboard's text as if typed.
    void paste();

    void insertText(const std::string& utf8) override;
    void deleteBackward() override;
    void setComposition(const std::string& utf8) override;
    void keyboardReturn() override;
    void didDetach() override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onExit() override;

protected:
    void needsLayout() override;

private:
    void textChanged();
    void refreshLabel();
    bool showsPlaceholder() const;
    // At the end of the text, kept inside the box when the text runs past it.
    void placeCaret();
    void showCaret(bool editing);

    EditText text_;
    std::string placeholder_;
    Color3B fontColor_ = colors::white;
    Color3B placeholderColor_{127, 127, 127};
    EditBoxInputFlag flag_ = EditBoxInputFlag::InitialCapsSentence;
    KeyboardReturnType returnType_ = KeyboardReturnType::Default;
    EditBoxDelegate* delegate_ = nullptr;
    Ref<Node> background_;
    Ref<Label> label_;
    Ref<LayerColor> caret_;
    bool editing_ = false;
};

}  // namespace engine
