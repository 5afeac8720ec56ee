#pragma once

// The tables the town loading reads, in ten steps of one frame each, so that its progress bar keeps moving. Within
// a step the order matters: the monster tables come after the character table and before the team skills, as the
// join of a monster needs nothing later.
class TableLoadSteps {
public:
    static constexpr int kStepCount = 10;
    static constexpr int kFirstPercent = 10;
    static constexpr int kPercentPerStep = 6;

    // Runs the loaders of one step (0 to 9); another step number does nothing.
    static void run(int step);
    static int progressPercent(int stepsDone) { return kFirstPercent + kPercentPerStep * stepsDone; }
};
