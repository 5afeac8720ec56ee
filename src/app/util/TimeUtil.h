#pragma once

#include <cstdint>
#include <string>

// The wall clock: milliseconds and seconds since the epoch, and today's local date as a number text.
class TimeUtil {
public:
    static uint64_t currentTimeMillis();
    static double currentTimeSecond();
    // "%d%02d%02d" of the local date, for example 20140305.
    static std::string get_date_now();
    static std::string dateText(int year, int month, int day);
};
