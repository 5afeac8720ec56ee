#pragma once

#include <functional>
#include <string>

namespace engine {

// What an edit field implements to receive typed text. Text is UTF-8. While an input method composes (Chinese
// input), the unfinished text comes through setComposition() and is replaced by insertText() when committed.
class TextInputReceiver {
public:
    virtual ~TextInputReceiver() = default;
    virtual void insertText(const std::string& utf8) = 0;
    // Removes the last character (a whole UTF-8 sequence).
    virtual void deleteBackward() = 0;
    virtual void setComposition(const std::string& utf8) {}
    // Return or Enter.
    virtual void keyboardReturn() {}
    // Another receiver took the keyboard, or detach() was called.
    virtual void didDetach() {}
};

// Routes keyboard text to the one receiver that has the focus. The platform layer installs the hooks that show or
// hide the system's text input and reach the clipboard.
class TextInput {
public:
    struct PlatformHooks {
        std::function<void()> start;
        std::function<void()> stop;
        std::function<std::string()> readClipboard;
    };

    static TextInput& instance();
    void setPlatformHooks(PlatformHooks hooks) { hooks_ = std::move(hooks); }

    void attach(TextInputReceiver* receiver);
    // Only the attached receiver can detach itself.
    void detach(TextInputReceiver* receiver);
    TextInputReceiver* receiver() const { return receiver_; }

    // Platform side.
    void insertText(const std::string& utf8);
    void deleteBackward();
    void setComposition(const std::string& utf8);
    void keyboardReturn();
    // Inserts the clipboard's text, first line only: an edit field is one line.
    void paste();

private:
    TextInput() = default;
    TextInputReceiver* receiver_ = nullptr;
    PlatformHooks hooks_;
};

}  // namespace engine
