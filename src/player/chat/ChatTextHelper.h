#pragma once

#include <string>

class ChatData;

// Turns a chat message into the text of the chat views: plain text, or the rich-text markup of the chat labels
// (coloured channel tag, sender name, face pictures for face codes, the arguments as coloured text or links).
//
// The sender's name, the message and its arguments are other players' text. Before faces and tags are added they
// are escaped as the rich label's own helper escapes, so a message can neither add links or pictures of its own nor
// blank itself with a stray "<" or "&"; face codes survive the escaping, as they are made of slashes, letters and
// digits only.
class ChatTextHelper {
public:
    static constexpr const char* kChannelColor = "#FE00E9";
    static constexpr const char* kArgumentColor = "#00ff00";
    static constexpr const char* kFacePicture = "ccb/ccbResources/chat/face_%d.png";
    // Names this long or longer are cut to the short length where the views are narrow.
    static constexpr std::size_t kLongName = 16;
    static constexpr std::size_t kShortName = 14;

    static std::string getChannelString(int channel, bool inBattle);
    static std::string getChannelColor(int channel);
    static std::string getHrefText(int typeId, const std::string& value);

    static std::string getFaceHtml(const std::string& token);
    static std::string convertFace(const std::string& text);

    static std::string getChatOriText(const ChatData* chat, bool withChannel, bool withName, bool inBattle);
    static std::string getChatContent(const ChatData* chat, bool withChannel, bool withName, bool withLinks, bool spare,
                                      bool inBattle);
    static std::string getChatContent(const ChatData* chat, bool withChannel, bool withName, bool withArguments,
                                      bool spare, bool inBattle, bool withLinks);

    // A name of kLongName bytes or more cut to at most kShortName bytes, never inside a UTF-8 character.
    static std::string shortName(const std::string& name);

    static std::string colored(const std::string& color, const std::string& markup);
    static std::string link(const std::string& href, const std::string& markup);

private:
    enum class ArgumentForm { Colored, Linked, Plain, Dropped };
    static std::string head(const ChatData& chat, bool withChannel, bool withName, bool inBattle, bool markup,
                            const std::string& name);
    static std::string markupBody(const ChatData& chat, ArgumentForm form);
};
