#pragma once

#include <string>

// The figures a benchmark program checks: each stands on a line with its limit after the runs, and the program
// fails when one missed. A figure given again under the same name replaces the first (the benchmark library runs a
// benchmark more than once to choose its iteration count); one without a limit only helps to read the others.
namespace benchfigures {

void add(const std::string& name, const std::string& value, const std::string& limit, bool met);
std::string formatted(const char* format, double value);
// Prints every figure with its limit; false when one missed.
bool report();

}  // namespace benchfigures
