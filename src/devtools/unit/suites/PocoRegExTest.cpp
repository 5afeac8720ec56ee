/*
 * Probes one lazy pattern for parenthesised text through Poco's extract, match and subst, then
 * evaluates some expressions with MathParser. The regex tests share one compiled expression, and
 * two of them a logging helper for extraction. Nothing is compared with an expected value: apart
 * from a thrown exception, the outcome is in the log lines.
 */
#include <UnitTest++/UnitTest++.h>

#include <Poco/RegularExpression.h>

#include <array>
#include <string>

#include "app/util/MathParser.h"
#include "app/util/StringUtil.h"
#include "core/Log.h"
#include "devtools/unit/UnitSuites.h"

int pocoRegExSuite() { return 0; }

namespace {

// The lazy .*? stops at the first closing parenthesis: from (t2)..(t3) it takes (t2), where a
// greedy .* would take the whole run. The parentheses are escaped, so the pattern has no capture
// group.
constexpr const char* kPattern = "\\(.*?\\)";

// The pattern compiled with no options and studied.
const Poco::RegularExpression& parenthesised() {
    // Compiled on the first call and shared by later ones, so an error in the pattern would be
    // thrown inside the test that calls first.
    static const Poco::RegularExpression expression(kPattern, 0, true);
    return expression;
}

// Logs the first match in the subject; when nothing matches, extract answers 0 and empties the
// text. Both lines are format strings: countLine must take one int, textLine one C string.
void logExtract(const std::string& subject, const char* countLine, const char* textLine) {
    std::string found;
    const int count = parenthesised().extract(subject, 0, found);
    engine::log(countLine, count);
    engine::log(textLine, found.c_str());
}

// MathParser's results are text; this turns them into the number that %f prints.
float valueOf(const std::string& result) { return StringUtil::floatValue(result.c_str(), 0); }

}  // namespace

SUITE(PocoRegEx) {
    TEST(RegExExtract) {
        std::string subject = "[t1]...(t2)..(t3)..[t4]";
        std::string found;
        // found becomes (t2), the first of two matches; it is fetched here because logExtract
        // keeps its own result to itself.
        parenthesised().extract(subject, 0, found);
        logExtract(subject, "Test RegEx extract, count=%d", "Test RegEx extract, str=%s");
        subject = StringUtil::replaceStr(subject, found, "test");
        logExtract(subject, "Test RegEx extract, count=%d", "Test RegEx extract, str=%s");
    }

    TEST(RegExMatch) {
        const std::string subject = "[t1]...(t2)..(t3)..[t4]";
        struct Option {
            int flag;
            const char* line;
        };
        // Without a capture group the vector has one entry on a match and none otherwise.
        // RE_ANCHORED gives 0, because the match would have to start at the subject's opening
        // bracket; the other four flags still find (t2) and give 1.
        const std::array<Option, 5> options{{
            {Poco::RegularExpression::RE_ANCHORED, "Test RegEx split1, count=%d"},
            {Poco::RegularExpression::RE_NOTBOL, "Test RegEx split2, count=%d"},
            {Poco::RegularExpression::RE_NOTEOL, "Test RegEx split3, count=%d"},
            {Poco::RegularExpression::RE_NOTEMPTY, "Test RegEx split4, count=%d"},
            {Poco::RegularExpression::RE_NO_UTF8_CHECK, "Test RegEx split6, count=%d"},
        }};
        for (const Option& option : options) {
            Poco::RegularExpression::MatchVec matches;
            parenthesised().match(subject, 0, matches, option.flag);
            engine::log(option.line, static_cast<int>(matches.size()));
        }
    }

    TEST(RegExSubst) {
        engine::log("Test RegEx start");
        logExtract("[t1]...(t2)...(t3)", "Test RegEx extract, count=%d", "Test RegEx extract, str=%s");
        // This subject has no parenthesis, so the count is 0 and the text empty; the subst below
        // likewise finds nothing and leaves its subject as it is.
        logExtract("[[a]...[b]....[c]]", "Test RegEx extract2, count=%d", "Test RegEx extract2, str=%s");
        std::string third = "[[t1]...[t2]..[t3]]";
        parenthesised().subst(third, "x", Poco::RegularExpression::RE_GLOBAL);
        engine::log("Test RegEx subst, testStr3=%s", third.c_str());
    }

    // The fourth match starts past the end of the subject, which the library refuses by throwing: the test fails
    // there, as it is meant to, and the walk after it does not run.
    TEST(RegExGetAll) {
        const std::string subject = "[t1]...(t2)....(t3))xxxx 123(123),  ((321)11111(";
        struct Start {
            std::string::size_type offset;
            const char* line;
        };
        // Each offset is where a search starts. From 0 it finds (t2) at 7, from 11 it finds (t3)
        // at 15, and from 16, just past the opening parenthesis of (t3), it goes on to (123) at 28
        // with length 5.
        const std::array<Start, 4> starts{{
            {0, "Test RegEx match1, len=%d, offset=%d"},
            {11, "Test RegEx match2, len=%d, offset=%d"},
            {16, "Test RegEx match3, len=%d, offset=%d"},
            {99999, "Test RegEx match3, len=%d, offset=%d"},
        }};
        for (const Start& start : starts) {
            Poco::RegularExpression::Match match{};
            parenthesised().match(subject, start.offset, match);
            // match.offset counts from the start of the subject, whatever offset the search began
            // at.
            engine::log(start.line, static_cast<int>(match.length), static_cast<int>(match.offset));
        }
        std::string::size_type offset = 0;
        for (int counter = 0;; ++counter) {
            Poco::RegularExpression::Match match{};
            if (parenthesised().match(subject, offset, match) == 0 || match.length == 0) break;
            std::string found;
            parenthesised().extract(subject, offset, found);
            engine::log("%d : %s", counter, found.c_str());
            offset = match.offset + match.length;
        }
    }

    TEST(RegExValue) {
        engine::log("===========");
        engine::log("1111 result = %f", valueOf(MathParser::doBrackets("(5/6)+(200/3)")));
        engine::log("2222 result = %f", valueOf(MathParser::doBrackets("(5*(2+3))-4")));
        MathParser::doLowLevelLogic("1+3");
        engine::log("3333 result = %f", valueOf(MathParser::doBrackets("1+2*3*(1+5+(2*3)+3+3)")));
        engine::log("4444 result = %f", valueOf(MathParser::doLowLevelLogic("1+3+3")));
        engine::log("4444 result = %f", valueOf(MathParser::doBrackets("2+2.1*(3-4)^3+2*3.2^3")));
    }
}
