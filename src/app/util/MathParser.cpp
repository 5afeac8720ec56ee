#include "app/util/MathParser.h"

#include <Poco/Exception.h>
#include <Poco/RegularExpression.h>

#include <cmath>
#include <cstdint>
#include <sstream>

#include "app/util/StringUtil.h"
#include "core/Log.h"

namespace {

// A number as the evaluator writes it: digits, a fraction, an exponent.
#define VELTRANE_NUMBER "\\d+(?:\\.\\d+)?(?:[eE][\\+\\-]?\\d+)?"
#define VELTRANE_OPERAND "((?<![\\d.eE])[\\+\\-]?" VELTRANE_NUMBER ")"

// Each expression captures the whole operation, its left operand, its operator and its right operand. The prefix
// is greedy, so the last operation that follows an operator is taken; the sign of a written exponent never ends it.
const char* const kPowerPattern = "(?:.*\\d[\\+\\-\\*/%])?(" VELTRANE_OPERAND "(\\^)([\\+\\-]?" VELTRANE_NUMBER "))";
const char* const kProductPattern =
    "(?:.*(?:[\\*/%]|(?<![eE])[\\+\\-]))?(" VELTRANE_OPERAND "([\\*/%])([\\+\\-]?" VELTRANE_NUMBER "))";
const char* const kSumPattern = "(" VELTRANE_OPERAND "([\\+\\-])([\\+\\-]?" VELTRANE_NUMBER "))";

#undef VELTRANE_OPERAND
#undef VELTRANE_NUMBER

// Far more steps than any table formula takes; a guard against text that stops shrinking.
constexpr int kMaxSteps = 10000;

struct Operation {
    std::string::size_type at = 0;
    std::string text;
    float left = 0;
    char op = 0;
    float right = 0;
};

// False when no operation is left, and when the text cannot be matched at all (bytes that are not UTF-8, or a text
// so long that the matcher gives up), which is logged: what was computed so far is the result.
bool findOperation(const Poco::RegularExpression& regex, const std::string& text, Operation& found) {
    Poco::RegularExpression::MatchVec groups;
    try {
        if (regex.match(text, 0, groups) == 0 || groups.size() < 5) return false;
    } catch (const Poco::Exception& error) {
        engine::logError("MathParser: the formula cannot be read (%s)", error.displayText().c_str());
        return false;
    }
    found.at = groups[1].offset;
    found.text = text.substr(groups[1].offset, groups[1].length);
    found.left = StringUtil::floatValue(text.substr(groups[2].offset, groups[2].length).c_str(), 0);
    found.op = text[groups[3].offset];
    found.right = StringUtil::floatValue(text.substr(groups[4].offset, groups[4].length).c_str(), 0);
    return true;
}

bool isNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E'; }

// Replaces the found operation and every identical text that stands between non-number characters and does not
// overlap it (in 2/2/2 the operation taken is the last 2/2, never the first).
std::string replaceWholeNumbers(const std::string& text, const Operation& operation, const std::string& result) {
    const auto length = operation.text.size();
    const auto overlapsTaken = [&](std::string::size_type at) {
        return at != operation.at && at < operation.at + length && operation.at < at + length;
    };
    const auto whole = [&](std::string::size_type at) {
        const auto end = at + length;
        return (at == 0 || !isNumberChar(text[at - 1])) && (end >= text.size() || !isNumberChar(text[end]));
    };
    std::string out;
    std::string::size_type start = 0;
    for (auto at = text.find(operation.text); at != std::string::npos; at = text.find(operation.text, at + 1)) {
        if (at < start || overlapsTaken(at) || (at != operation.at && !whole(at))) continue;
        out.append(text, start, at - start).append(result);
        start = at + length;
    }
    return out.append(text, start, std::string::npos);
}

std::string writeNumber(float value) {
    std::ostringstream out;
    out << static_cast<double>(value);
    return out.str();
}

// Truncates toward zero into 32 bits, saturating; not-a-number gives 0.
int32_t truncateToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0f) return INT32_MAX;
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(value);
}

float remainder(float left, float right) {
    const int64_t a = truncateToInt(left);
    const int64_t b = truncateToInt(right);
    // A right operand that truncates to 0 has no remainder: the result is 0 rather than a trap.
    if (b == 0) return 0;
    return static_cast<float>(a % b);
}

float compute(const Operation& operation) {
    switch (operation.op) {
        case '^':
            return std::pow(operation.left, operation.right);
        case '*':
            return operation.left * operation.right;
        case '/':
            return operation.left / operation.right;
        case '%':
            return remainder(operation.left, operation.right);
        case '+':
            return operation.left + operation.right;
        default:
            return operation.left - operation.right;
    }
}

// Takes operations of one level until none is left.
std::string reduce(const char* pattern, std::string text) {
    const Poco::RegularExpression regex(pattern, Poco::RegularExpression::RE_UTF8, true);
    Operation operation;
    for (int step = 0; step < kMaxSteps && findOperation(regex, text, operation); ++step)
        text = replaceWholeNumbers(text, operation, writeNumber(compute(operation)));
    return text;
}

std::string foldSigns(std::string text) {
    text = StringUtil::replaceStr(text, "++", "+");
    text = StringUtil::replaceStr(text, "--", "+");
    text = StringUtil::replaceStr(text, "+-", "-");
    return StringUtil::replaceStr(text, "-+", "-");
}

}  // namespace

float MathParser::parseString(const std::string& formula, int value) {
    return parseString(formula, "#value", std::to_string(value));
}

float MathParser::parseString(const std::string& formula, const std::string& placeholder, const std::string& value) {
    const std::string result = doBrackets(StringUtil::replaceStr(formula, placeholder, value));
    return StringUtil::floatValue(result.c_str(), 0);
}

std::string MathParser::doBrackets(std::string text) {
    for (auto open = text.find('('); open != std::string::npos; open = text.find('(')) {
        int depth = 1;
        auto close = open + 1;
        for (; close < text.size(); ++close) {
            if (text[close] == '(') ++depth;
            if (text[close] == ')' && --depth == 0) break;
        }
        // An unbalanced "(" takes the rest of the text as its inner text.
        const std::string inner = text.substr(open + 1, close - open - 1);
        const std::string bracketed = close < text.size() ? "(" + inner + ")" : "(" + inner;
        text = StringUtil::replaceStr(text, bracketed, doBrackets(inner));
    }
    return doMostHightLevelLogic(text);
}

std::string MathParser::doMostHightLevelLogic(std::string text) {
    return doHightLevelLogic(reduce(kPowerPattern, text));
}

std::string MathParser::doHightLevelLogic(std::string text) { return doLowLevelLogic(reduce(kProductPattern, text)); }

std::string MathParser::doLowLevelLogic(std::string text) { return reduce(kSumPattern, foldSigns(text)); }
