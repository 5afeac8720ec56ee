#include "widget/EditText.h"

namespace engine {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the UTF-8 sequence that starts with the byte; a stray continuation byte counts as one.
size_t sequenceLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

size_t EditText::countCharacters(const std::string& utf8) {
    size_t count = 0;
    for (unsigned char byte : utf8) count += isContinuation(byte) ? 0 : 1;
    return count;
}

bool EditText::accepts(const std::string& ch) const {
    const char c = ch[0];
    const bool ascii = ch.size() == 1;
    if (ascii && (c == '\r' || c == '\n')) return false;  // an edit box is one line in every mode
    if (ascii && static_cast<unsigned char>(c) < 0x20) return false;
    switch (mode_) {
        case EditBoxInputMode::Numeric:
            return ascii && isDigit(c);
        case EditBoxInputMode::Decimal:
            return ascii && (isDigit(c) || (c == '.' && text_.find('.') == std::string::npos));
        case EditBoxInputMode::PhoneNumber:
            return ascii && (isDigit(c) || c == '+' || c == '*' || c == '#' || c == '-' || c == ' ');
        case EditBoxInputMode::EmailAddress:
        case EditBoxInputMode::Url:
            return ascii && c != ' ';
        default:
            return true;
    }
}

bool EditText::insert(const std::string& utf8) {
    composition_.clear();
    bool changed = false;
    size_t count = countCharacters(text_);
    for (size_t i = 0; i < utf8.size();) {
        size_t length = sequenceLength(static_cast<unsigned char>(utf8[i]));
        if (i + length > utf8.size()) break;  // a cut sequence at the end is dropped
        const std::string ch = utf8.substr(i, length);
        i += length;
        if (!accepts(ch)) continue;
        if (maxLength_ > 0 && count >= static_cast<size_t>(maxLength_)) break;
        text_ += ch;
        ++count;
        changed = true;
    }
    return changed;
}

void EditText::setText(const std::string& utf8) {
    text_.clear();
    composition_.clear();
    insert(utf8);
}

void EditText::setMaxLength(int length) {
    maxLength_ = length;
    if (length > 0 && countCharacters(text_) > static_cast<size_t>(length)) setText(std::string(text_));
}

bool EditText::deleteBackward() {
    if (text_.empty()) return false;
    size_t end = text_.size() - 1;
    while (end > 0 && isContinuation(static_cast<unsigned char>(text_[end]))) --end;
    text_.resize(end);
    return true;
}

std::string EditText::displayText() const {
    const std::string shown = text_ + composition_;
    if (!masked_) return shown;
    return std::string(countCharacters(shown), kMaskCharacter);
}

}  // namespace engine
