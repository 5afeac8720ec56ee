/*
 * Runs UnitTest++ tests chosen by suite and test name and writes failures and a summary to the
 * shared Logger. runTests links the suites in, then gives the library's runner a reporter and a
 * SuiteTrue filter; the reporter is called back during the run, and the number of failures is
 * returned. cutReportLine serves the display of such lines afterwards.
 */
#include "devtools/unit/UnitTestRunner.h"

#include <sstream>

#include <UnitTest++/TestDetails.h>
#include <UnitTest++/TestList.h>
#include <UnitTest++/TestRunner.h>

#include "app/util/Logger.h"
#include "devtools/unit/UnitSuites.h"

namespace {

void append(const std::stringstream& line) { Logger::instance().log(line.str().c_str()); }

// UTF-8 bytes of the form 10xxxxxx continue a character begun earlier.
bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

}  // namespace

void TestReporterStringBuffer::ReportTestStart(UnitTest::TestDetails const&) {}

void TestReporterStringBuffer::ReportTestFinish(UnitTest::TestDetails const&, float) {}

void TestReporterStringBuffer::ReportFailure(UnitTest::TestDetails const& details, char const* failure) {
    std::stringstream where(std::ios::in | std::ios::out);
    where << details.filename << "(" << details.lineNumber << ")";
    append(where);
    std::stringstream what(std::ios::in | std::ios::out);
    // Streaming a null char pointer is undefined, hence the empty string.
    what << "[Error]" << details.testName << ": " << (failure ? failure : "");
    append(what);
}

void TestReporterStringBuffer::ReportSummary(int totalTestCount, int failedTestCount, int failureCount,
                                             float secondsElapsed) {
    std::stringstream outcome(std::ios::in | std::ios::out);
    if (failureCount > 0) {
        outcome << "FAILURE: " << failedTestCount << " out of " << totalTestCount << " test failed (" << failureCount
                << " failures).";
    } else {
        outcome << "Success: " << totalTestCount << " tests passed.";
    }
    append(outcome);
    std::stringstream time(std::ios::in | std::ios::out);
    time << "Test time: " << secondsElapsed << " seconds.\n";
    append(time);
}

// An empty suite name accepts every test, whatever testName says; an empty test name accepts the
// whole suite.
bool SuiteTrue::operator()(const UnitTest::Test* test) const {
    if (suiteName.empty()) return true;
    if (!test || suiteName != test->m_details.suiteName) return false;
    return testName.empty() || testName == test->m_details.testName;
}

int runTests(std::string suite, std::string test) {
    linkUnitSuites();
    TestReporterStringBuffer reporter;
    UnitTest::TestRunner runner(reporter);
    // The null suite name leaves all choosing to SuiteTrue, and 0 sets no time limit per test.
    return runner.RunTestsIf(UnitTest::Test::GetTestList(), nullptr, SuiteTrue{std::move(suite), std::move(test)}, 0);
}

int runOneTest() { return runTests("File", "CopyDir"); }

int runAllTests() { return runTests("", ""); }

// Lengths are in bytes, but a cut moves back to the start of a UTF-8 character: "abcé" is 5 bytes,
// so length 4 gives "abc" and "é". An empty line comes back as one empty piece.
std::vector<std::string> cutReportLine(const std::string& line, std::size_t lineLength) {
    if (lineLength == 0 || line.size() <= lineLength) return {line};
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < line.size()) {
        std::size_t end = std::min(start + lineLength, line.size());
        std::size_t cut = end;
        while (cut > start && cut < line.size() && isContinuationByte(line[cut])) --cut;
        // A character longer than a whole piece is cut where the piece ends.
        if (cut == start) cut = end;
        pieces.push_back(line.substr(start, cut - start));
        start = cut;
    }
    return pieces;
}
