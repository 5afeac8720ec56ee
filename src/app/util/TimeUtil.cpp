/*
 * Reads the system wall clock, so results follow clock changes and can step backwards; the date
 * text uses the device's local time zone.
 */
#include "app/util/TimeUtil.h"

#include <sys/time.h>

#include <cstdio>
#include <ctime>

uint64_t TimeUtil::currentTimeMillis() {
    timeval now{};
    gettimeofday(&now, nullptr);
    // The division truncates: 1999 microseconds add 1 millisecond.
    return static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_usec) / 1000;
}

double TimeUtil::currentTimeSecond() {
    timeval now{};
    gettimeofday(&now, nullptr);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_usec) / 1000000.0;
}

std::string TimeUtil::get_date_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 114 and 2 give 2014 and 03.
    return dateText(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

std::string TimeUtil::dateText(int year, int month, int day) {
    char text[32];
    std::snprintf(text, sizeof text, "%d%02d%02d", year, month, day);
    return text;
}
