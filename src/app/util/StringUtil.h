#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The toolbox for text: numbers out of table fields, number and time formatting, splitting and joining, replacing,
// hex, Base64 and URL coding, UTF-8 to wide conversion, small key-value maps and a Java-style string hash.
//
// Surprising rules kept on purpose, since tables and stored files rely on them: intValue and friends give their
// default only for null (an empty text reads 0); the character split drops a trailing empty piece while the pattern
// split keeps it.
class StringUtil {
public:
    using StringMap = std::map<std::string, std::string>;

    static int intValue(const char* text, int defaultValue);
    static float floatValue(const char* text, float defaultValue);
    static short shortValue(const char* text, short defaultValue);
    // Read as the device's 32-bit long: values beyond its range saturate.
    static long long longValue(const char* text, long long defaultValue);
    static int getNumericPart(const std::string& text);

    static std::string intToString(int value);
    static std::string longToString(long long value);
    static std::string toString(int value);
    static std::string toString(float value);
    static std::string getTimeTextWithoutSuffix(int seconds);

    static bool startsWith(const std::string& text, const std::string& prefix);
    static bool endsWith(const std::string& text, const std::string& suffix);
    static bool endsWith(const char* text, char c);
    static void toLowerCase(std::string& text);
    static std::string trim(const std::string& text);

    static std::vector<std::string> splitString(const std::string& text, char c);
    // At most count pieces; the last holds the rest of the text with its separators (always added, maybe empty).
    // A count below 2 gives the whole text as one piece.
    static std::vector<std::string> splitString(const std::string& text, char c, int count);
    // Pieces between matches of a regular expression; the last piece is kept even when empty.
    static std::vector<std::string> splitString(const std::string& text, const std::string& pattern);
    static std::vector<std::string> splitString(const char* text, const char* pattern);
    static std::string joinInt(const std::vector<int>& values, const char* separator);
    static std::string repeat(const char* text, int n);

    static std::string replaceStr(const std::string& text, const std::string& from, const std::string& to);
    static std::vector<std::string> findMatchPatterns(const std::string& pattern, const std::string& text);
    static std::vector<std::string> findMatchPatterns(const std::string& text);
    // "<BR/>" for "/br/", an arrow and a space for "/a/", null for anything else.
    static const char* getSpecialMacro(const std::string& code);

    static std::string byteToHex(const unsigned char* bytes, int length);
    static std::string encodeHexString(const std::string& text);
    static std::string stringToUTFByte(const std::string& text) { return text; }
    static int getHexValue(char c);
    static std::vector<unsigned char> hexToByte(const char* hex);

    static std::string base64_encode(const unsigned char* bytes, unsigned int length);
    // Stops at the first "=" and at the first character outside the alphabet.
    static std::string base64_decode(const std::string& text);
    // Percent-encodes every byte outside the unreserved set. Never logged: it carries passwords and tokens.
    static std::string UrlEncode(const std::string& text);
    static std::string UrlDecode(const std::string& text);

    static std::u32string Utf8ToWStr(const std::string& text);
    static std::string WStrToUtf8(const std::u32string& text);

    static int getHashInt(const StringMap& map, const char* key, int defaultValue);
    static long long getHashLong(const StringMap& map, const char* key, int defaultValue);
    static std::string getHashString(const StringMap& map, const char* key, const char* defaultText);
    static std::string getMapStringWithKey(const StringMap& map, const std::string& key,
                                           const std::string& defaultText);
    static int getMapIntWithKey(const StringMap& map, const std::string& key, int defaultValue);
    static StringMap stringToMap(const std::string& text, char c);

    // h = 31 * h + byte over the unsigned bytes, wrapping in 32 bits.
    static int32_t getJavaHashCode(const char* text);
};

// Appends the pieces of text split at c to out (the character split's reading).
void split(const std::string& text, char c, std::vector<std::string>& out);
