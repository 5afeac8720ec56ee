/*
 * Gathers results in one shared list, in the order their names first arrive, until report() prints
 * them as a table and sums up the verdicts.
 */
#include "figures/Figures.h"

#include <cstdio>
#include <vector>

namespace benchfigures {

namespace {

struct Figure {
    std::string name, value, limit;
    bool met = true;
};

// Built on first call and not locked, so callers on several threads would have to take turns.
std::vector<Figure>& figures() {
    static std::vector<Figure> all;
    return all;
}

}  // namespace

void add(const std::string& name, const std::string& value, const std::string& limit, bool met) {
    for (Figure& figure : figures()) {
        if (figure.name != name) continue;
        figure = {name, value, limit, met};
        return;
    }
    figures().push_back({name, value, limit, met});
}

// The format must consume exactly one double; text beyond 63 characters is cut off.
std::string formatted(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

bool report() {
    int met = 0, missed = 0;
    std::printf("\n%-52s %-22s %-16s %s\n", "figure", "value", "limit", "result");
    for (const Figure& figure : figures()) {
        std::printf("%-52s %-22s %-16s %s\n", figure.name.c_str(), figure.value.c_str(), figure.limit.c_str(),
                    figure.limit.empty() ? ""
                    : figure.met         ? "met"
                                         : "MISSED");
        // Without a limit the met flag is ignored, so such a figure can't fail the run.
        if (figure.limit.empty()) continue;
        ++(figure.met ? met : missed);
    }
    std::printf("bench: %d passed, %d failed\n", met, missed);
    std::fflush(stdout);
    // Also true when no figure was added.
    return missed == 0;
}

}  // namespace benchfigures
