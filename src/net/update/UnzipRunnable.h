#pragma once

#include <Poco/Runnable.h>

// One first-start step of the resource check on a worker thread: install or heal the default art part from its
// shipped package (3), note a missing "other" part (4), install or heal the table part (5), or load sounds and
// music (6). It reports only through the action it posts when done, which the check turns into its next step. A
// failed unpack is logged and the check goes on: the update that follows then fetches the part.
class UnzipRunnable : public Poco::Runnable {
public:
    enum Step : int { STEP_UNZIP_DEFAULT = 3, STEP_OTHER = 4, STEP_UNZIP_TABLE = 5, STEP_SOUND = 6 };

    explicit UnzipRunnable(int step) : step_(step) {}
    void run() override;
    int step() const { return step_; }

private:
    int step_;
};
