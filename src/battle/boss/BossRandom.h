#pragma once

#include <functional>

// The draws of a boss's attack choices. They come from the process's shared 48-bit generator, which each boss
// class seeds from the clock (milliseconds) on its own first draw, so the generator is reseeded once per boss class
// that draws. Each boss class owns one BossRandom.
class BossRandom {
public:
    // min + (next value mod (max - min)): a value from min to max - 1; min when max <= min.
    int range(int min, int max);
    // range(1, n): 1 to n - 1.
    int roll(int n) { return range(1, n); }
    // The weighted pick: r = range(1, 100); the first candidate whose running weight sum exceeds r, else 0 (the
    // normal attack). The draw never reaches 100, so weights adding up to 100 give the last candidate one value
    // fewer than its weight.
    int pick(int a, int b, int c, int pa, int pb, int pc);
    int pick(int a, int b, int c, int d, int pa, int pb, int pc, int pd);

    // Replaces the generator's raw values (non-negative 31-bit numbers) by a script, for reproducible runs; an
    // empty function gives the generator back. While a source is set no class seeds from the clock.
    static void setSource(std::function<long()> source);

private:
    long next();
    bool seeded_ = false;
};
