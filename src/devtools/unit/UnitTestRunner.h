#pragma once

#include <string>
#include <vector>

#include <UnitTest++/Test.h>
#include <UnitTest++/TestReporter.h>

// The in-game runner of the developer unit-test suites: a reporter that writes the framework's failures and summary
// as lines into the Logger, the predicate that picks the tests of a run, and the runs themselves.
class TestReporterStringBuffer : public UnitTest::TestReporter {
public:
    ~TestReporterStringBuffer() override = default;
    void ReportTestStart(UnitTest::TestDetails const& details) override;
    // Two lines: "file(line)" and "[Error]test: failure".
    void ReportFailure(UnitTest::TestDetails const& details, char const* failure) override;
    void ReportTestFinish(UnitTest::TestDetails const& details, float seconds) override;
    // Two lines: the outcome, and the time with a line break of its own.
    void ReportSummary(int totalTestCount, int failedTestCount, int failureCount, float secondsElapsed) override;
};

// Picks tests by suite and test name: every test for an empty suite, a suite's tests for an empty test name, else
// the one test of that suite and name (exact comparison).
struct SuiteTrue {
    std::string suiteName;
    std::string testName;

    bool operator()(const UnitTest::Test* test) const;
};

// Runs every registered test that the predicate of the two names picks, with no time limit; answers the failure count.
int runTests(std::string suite, std::string test);
// The one test the runner scene executes: File/CopyDir.
int runOneTest();
// Every registered test.
int runAllTests();

// A report line cut into pieces of at most lineLength bytes, each ending at a character boundary, so that no piece
// holds half of a multi-byte character. A line that fits is one piece.
std::vector<std::string> cutReportLine(const std::string& line, std::size_t lineLength);
