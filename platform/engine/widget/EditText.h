#pragma once

#include <string>

namespace engine {

// What an edit box accepts.
enum class EditBoxInputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
// How an edit box shows and treats its text.
enum class EditBoxInputFlag { Password, Sensitive, InitialCapsWord, InitialCapsSentence, InitialCapsAllCharacters };
// The label of the keyboard's return key.
enum class KeyboardReturnType { Default, Done, Send, Search, Go };

// The text of an edit box apart from any drawing: typed text filtered by the input mode, a length limit counted in
// characters (not bytes, so Chinese text is cut on character boundaries), the input method's unfinished composition,
// and the text as shown, masked for passwords.
class EditText {
public:
    static constexpr char kMaskCharacter = '*';

    void setInputMode(EditBoxInputMode mode) { mode_ = mode; }
    EditBoxInputMode getInputMode() const { return mode_; }
    void setMasked(bool masked) { masked_ = masked; }
    bool isMasked() const { return masked_; }
    // Zero or less: no limit. A shorter limit cuts the text already there.
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }

    // Replaces the text; what the mode refuses is dropped and the limit applies.
    void setText(const std::string& utf8);
    const std::string& getText() const { return text_; }
    // Appends what the mode accepts, as far as the limit allows; ends any composition. True when the text changed.
    bool insert(const std::string& utf8);
    // Removes the last character; false when there was none.
    bool deleteBackward();
    void setComposition(const std::string& utf8) { composition_ = utf8; }
    const std::string& getComposition() const { return composition_; }

    // The text followed by the composition, with every character masked for passwords.
    std::string displayText() const;
    // Characters in a UTF-8 text; bytes that do not start a character are not counted.
    static size_t countCharacters(const std::string& utf8);

private:
    bool accepts(const std::string& character) const;

    std::string text_, composition_;
    EditBoxInputMode mode_ = EditBoxInputMode::Any;
    bool masked_ = false;
    int maxLength_ = 0;
};

}  // namespace engine
