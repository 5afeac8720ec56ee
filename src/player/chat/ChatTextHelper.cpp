/*
 * Builds the display text of a chat message in two parts: head() makes the channel tag and sender
 * name, then the body has its "%s" placeholders filled from the message's arguments in order.
 * getChatOriText does this in plain text, while both getChatContent overloads go through
 * markupBody, which escapes outside text before adding any tags. The small builders colored() and
 * link() escape nothing themselves, so whatever is passed to them must already be fit for markup.
 */
#include "player/chat/ChatTextHelper.h"

#include "app/text/TextFormat.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"
#include "player/chat/ChatData.h"
#include "ui/text/ZCRichTextFormatHelper.h"

namespace {
constexpr const char* kPlaceholder = "%s";
constexpr std::size_t kPlaceholderLength = 2;
constexpr char kFaceMark = 'f';
constexpr std::size_t kMinTokenLength = 2;

// UTF-8 continuation bytes have the form 10xxxxxx: 0xB8 masked with 0xC0 gives 0x80 and matches,
// while the lead byte 0xE4 gives 0xC0 and does not.
bool isContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::string ChatTextHelper::getChannelString(int channel, bool inBattle) {
    switch (channel) {
        case ChatData::kWorld:
            return "[世界]";
        case ChatData::kCity:
            // The city channel is the only one whose tag depends on inBattle.
            return inBattle ? "[战役]" : "[村庄]";
        case ChatData::kUnion:
            return "[军团]";
        case ChatData::kPrivate:
            return "[私聊]";
        case ChatData::kSystem:
            return "[系统]";
        default:
            return {};
    }
}

std::string ChatTextHelper::getChannelColor(int channel) {
    return channel >= ChatData::kWorld && channel <= ChatData::kSystem ? kChannelColor : "";
}

std::string ChatTextHelper::getHrefText(int typeId, const std::string& value) {
    return std::to_string(typeId) + "_" + value;
}

// Turns one face token into its picture tag: "/f12/" loses its "/f" and closing slash, leaving 12,
// which selects face_12.png. Special macros are looked up first, so they need not start with "/f".
// Any other token gives an empty string.
std::string ChatTextHelper::getFaceHtml(const std::string& token) {
    if (token.size() < kMinTokenLength || token[0] != '/') return {};
    if (const char* special = StringUtil::getSpecialMacro(token)) return special;
    if (token[1] != kFaceMark) return {};
    std::string number = token.substr(2);
    if (!number.empty() && number.back() == '/') number.pop_back();
    const int face = StringUtil::intValue(number.c_str(), 0);
    const std::string path = TextFormat::format(kFacePicture, {static_cast<long long>(face)});
    return "<img src=\"" + path + "\" />";
}

std::string ChatTextHelper::convertFace(const std::string& text) {
    std::string out = text;
    // Tokens are collected from the untouched input, so picture paths already inserted into the
    // output are not scanned for tokens. A token with no picture is replaced by nothing.
    for (const std::string& token : StringUtil::findMatchPatterns(text)) {
        out = StringUtil::replaceStr(out, token, getFaceHtml(token));
    }
    return out;
}

std::string ChatTextHelper::shortName(const std::string& name) {
    if (name.size() < kLongName) return name;
    // Steps back to the start of a character. With 18 bytes of three-byte characters, bytes 14 and
    // 13 are continuations and 12 is a lead byte, so 12 bytes, four whole characters, remain.
    std::size_t cut = kShortName;
    while (cut > 0 && isContinuationByte(static_cast<unsigned char>(name[cut]))) --cut;
    return name.substr(0, cut);
}

std::string ChatTextHelper::colored(const std::string& color, const std::string& markup) {
    return "<font color=\"" + color + "\">" + markup + "</font>";
}

std::string ChatTextHelper::link(const std::string& href, const std::string& markup) {
    return "<a href='" + href + "'>" + markup + "</a>";
}

std::string ChatTextHelper::head(const ChatData& chat, bool withChannel, bool withName, bool inBattle, bool markup,
                                 const std::string& name) {
    std::string out;
    if (withChannel) {
        const std::string tag = getChannelString(chat.channel, inBattle);
        out += markup ? colored(getChannelColor(chat.channel), tag) : tag;
    }
    // System messages never show a sender, even when withName is set. The caller decides whether
    // the name arrives full or shortened.
    if (chat.channel != ChatData::kSystem && withName)
        out += (markup ? ZCRichTextFormatHelper::escape(name) : name) + ":";
    return out;
}

// The text is escaped and its faces converted first; the arguments then replace the placeholders in one forward
// pass, so an argument's own text is never searched for placeholders or faces.
std::string ChatTextHelper::markupBody(const ChatData& chat, ArgumentForm form) {
    // Escaping has to come before face conversion; the other way round it would turn the new
    // picture tags into visible text.
    const std::string text = convertFace(ZCRichTextFormatHelper::escape(chat.text));
    std::string out;
    std::size_t from = 0;
    for (const auto& arg : chat.args) {
        const std::size_t at = text.find(kPlaceholder, from);
        // Surplus arguments are ignored, and surplus placeholders stay in the text as "%s". For
        // "%s beat %s" with three arguments, the matches are at 0 and 8, and the third search from
        // 10 finds nothing.
        if (at == std::string::npos) break;
        out += text.substr(from, at - from);
        const std::string display = ZCRichTextFormatHelper::escape(arg->display);
        const std::string shown = colored(kArgumentColor, display);
        switch (form) {
            case ArgumentForm::Colored:
                out += shown;
                break;
            case ArgumentForm::Linked:
                // The href carries the argument's type and value, such as "3_42", and is escaped
                // separately from the display text because it sits inside a quoted attribute.
                out += link(ZCRichTextFormatHelper::escape(getHrefText(arg->typeId, arg->argValue)), shown);
                break;
            case ArgumentForm::Plain:
                out += display;
                break;
            // Nothing is added, but the placeholder is still skipped below, so it disappears from
            // the text.
            case ArgumentForm::Dropped:
                break;
        }
        from = at + kPlaceholderLength;
    }
    // When the text ends with a placeholder, from equals its length and substr gives an empty
    // string.
    return out + text.substr(from);
}

// Nothing is escaped and face codes stay as typed, so the result is for plain-text views, not for
// a rich-text label.
std::string ChatTextHelper::getChatOriText(const ChatData* chat, bool withChannel, bool withName, bool inBattle) {
    if (!chat) return {};
    std::string out = head(*chat, withChannel, withName, inBattle, false, shortName(chat->senderName));
    std::size_t from = 0;
    for (const auto& arg : chat->args) {
        const std::size_t at = chat->text.find(kPlaceholder, from);
        if (at == std::string::npos) break;
        out += chat->text.substr(from, at - from) + arg->display;
        from = at + kPlaceholderLength;
    }
    return out + chat->text.substr(from);
}

// Keeps the full sender name and always shows the arguments, coloured or as coloured links. The
// overload below reads its fourth flag as withArguments and takes withLinks last, so adding or
// dropping one flag in a call changes what the fourth means.
std::string ChatTextHelper::getChatContent(const ChatData* chat, bool withChannel, bool withName, bool withLinks,
                                           bool /*spare*/, bool inBattle) {
    if (!chat) return {};
    std::string out = head(*chat, withChannel, withName, inBattle, true, chat->senderName);
    out += markupBody(*chat, withLinks ? ArgumentForm::Linked : ArgumentForm::Colored);
    engine::logDebug("result = %s", out.c_str());
    return out;
}

std::string ChatTextHelper::getChatContent(const ChatData* chat, bool withChannel, bool withName, bool withArguments,
                                           bool /*spare*/, bool inBattle, bool withLinks) {
    if (!chat) return {};
    std::string out = head(*chat, withChannel, withName, inBattle, true, shortName(chat->senderName));
    // withArguments wins over withLinks: when it is false the arguments are dropped whatever
    // withLinks says. Without links they appear uncoloured here, unlike in the overload above.
    const ArgumentForm form =
        !withArguments ? ArgumentForm::Dropped : (withLinks ? ArgumentForm::Linked : ArgumentForm::Plain);
    out += markupBody(*chat, form) + " ";
    engine::logDebug("result = %s", out.c_str());
    return out;
}
