/*
 * Forwards keyboard input to the one attached receiver and drops it when there is none. The
 * platform's start and stop hooks run only when focus appears or goes away, not when it passes
 * from one receiver to another.
 */
#include "input/TextInput.h"

namespace engine {

TextInput& TextInput::instance() {
    static TextInput input;
    return input;
}

void TextInput::attach(TextInputReceiver* receiver) {
    if (receiver == receiver_) return;
    TextInputReceiver* old = receiver_;
    receiver_ = receiver;
    // receiver_ already holds the new value, so an old receiver that calls detach() on itself from
    // here finds no match and changes nothing.
    if (old) old->didDetach();
    if (receiver_ && !old && hooks_.start) hooks_.start();
    if (!receiver_ && old && hooks_.stop) hooks_.stop();
}

void TextInput::detach(TextInputReceiver* receiver) {
    if (!receiver || receiver != receiver_) return;
    receiver_ = nullptr;
    receiver->didDetach();
    if (hooks_.stop) hooks_.stop();
}

void TextInput::insertText(const std::string& utf8) {
    if (receiver_ && !utf8.empty()) receiver_->insertText(utf8);
}

void TextInput::deleteBackward() {
    if (receiver_) receiver_->deleteBackward();
}

void TextInput::setComposition(const std::string& utf8) {
    if (receiver_) receiver_->setComposition(utf8);
}

void TextInput::keyboardReturn() {
    if (receiver_) receiver_->keyboardReturn();
}

void TextInput::paste() {
    if (!receiver_ || !hooks_.readClipboard) return;
    std::string text = hooks_.readClipboard();
    // Cuts at the first CR or LF: "ab\r\ncd" inserts "ab". Text that begins with a line break
    // becomes empty, and insertText() drops it.
    const auto end = text.find_first_of("\r\n");
    if (end != std::string::npos) text.resize(end);
    insertText(text);
}

}  // namespace engine
