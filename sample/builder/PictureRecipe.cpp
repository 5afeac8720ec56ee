/*
 * Parses the text of a picture recipe, line by line, into a list of jobs and a palette. parse
 * hands each line to parseLine, which stores palette entries in the object or expands a name with
 * a {group} into one job per item. Colours and picture kinds are not checked here, so a palette
 * line may follow the pictures that use it. The first bad line ends the parse, its number and
 * reason kept in error_.
 */
#include "PictureRecipe.h"

#include <sstream>

namespace builder {

namespace {

constexpr int kMaxItems = 10000;

struct Item {
    std::string label;  // what replaces the group in the name
    std::string value;  // what "$" stands for
};

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not replaced again. The pattern must not be empty, or the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::optional<std::vector<Item>> expandGroup(const std::string& group) {
    std::vector<Item> items;
    if (const size_t dots = group.find(".."); dots != std::string::npos) {
        try {
            size_t used = 0;
            const int first = std::stoi(group.substr(0, dots), &used);
            if (used != dots) return std::nullopt;
            const std::string rest = group.substr(dots + 2);
            const int last = std::stoi(rest, &used);
            // Both ends are included: "3..5" gives 3, 4 and 5, and "0..9999" is the longest range
            // from 0. Numbers are written back without leading zeros, so "01..03" gives 1, 2, 3.
            if (used != rest.size() || last < first || last - first >= kMaxItems) return std::nullopt;
            for (int i = first; i <= last; ++i) items.push_back({std::to_string(i), std::to_string(i)});
        } catch (const std::exception&) {
            return std::nullopt;
        }
        return items;
    }
    std::istringstream parts(group);
    std::string part;
    while (std::getline(parts, part, ',')) {
        if (part.empty()) return std::nullopt;
        const size_t equals = part.find('=');
        // "red=#ff0000,blue" gives the label red with the value #ff0000, and blue as both label
        // and value.
        if (equals == std::string::npos) {
            items.push_back({part, part});
        } else {
            items.push_back({part.substr(0, equals), part.substr(equals + 1)});
        }
    }
    if (items.empty() || items.size() > kMaxItems) return std::nullopt;
    return items;
}

}  // namespace

bool isSafeAssetName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    std::istringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == "." || part == "..") return false;
    }
    // getline yields no empty part after a final slash, so the loop accepts "a/b/" and this test
    // refuses it.
    return name.back() != '/';
}

bool PictureRecipe::fail(int line, const std::string& reason) {
    error_ = "line " + std::to_string(line) + ": " + reason;
    return false;
}

std::optional<std::vector<PictureJob>> PictureRecipe::parse(const std::string& text) {
    palette_.clear();
    error_.clear();
    std::vector<PictureJob> jobs;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (!parseLine(line, number, &jobs)) return std::nullopt;
    }
    return jobs;
}

bool PictureRecipe::parseLine(const std::string& line, int number, std::vector<PictureJob>* jobs) {
    std::istringstream words(line);
    std::string kind, pattern, word;
    // Blank lines and lines whose first word starts with "#" count as parsed.
    if (!(words >> kind) || kind.front() == '#') return true;
    if (kind != "palette" && !(words >> pattern)) return fail(number, "a picture line needs a name");
    std::map<std::string, std::string> params;
    while (words >> word) {
        const size_t equals = word.find('=');
        if (equals == std::string::npos || equals == 0) return fail(number, "expected key=value, got \"" + word + "\"");
        // Splits at the first "=", so a value may contain more of them. A key given twice keeps
        // its last value.
        params[word.substr(0, equals)] = word.substr(equals + 1);
    }
    if (kind == "palette") {
        for (const auto& [name, colour] : params) palette_[name] = colour;
        return true;
    }
    // A name without a group still makes one job, with "$i" as 0 and "$" as nothing.
    std::vector<Item> items{{"", ""}};
    std::string prefix = pattern, suffix;
    if (const size_t open = pattern.find('{'); open != std::string::npos) {
        const size_t close = pattern.find('}', open);
        if (close == std::string::npos) return fail(number, "unclosed { in " + pattern);
        std::optional<std::vector<Item>> expanded = expandGroup(pattern.substr(open + 1, close - open - 1));
        if (!expanded) return fail(number, "bad group in " + pattern);
        items = std::move(*expanded);
        prefix = pattern.substr(0, open);
        suffix = pattern.substr(close + 1);
        if (suffix.find('{') != std::string::npos) return fail(number, "one group to a name");
    }
    for (size_t i = 0; i < items.size(); ++i) {
        PictureJob job{prefix + items[i].label + suffix, kind, {}, number};
        if (!isSafeAssetName(job.name)) return fail(number, "unsafe picture name " + job.name);
        for (const auto& [key, value] : params) {
            // "$i" must go first: for item 2 with the value red it gives "2", whereas replacing
            // "$" first would leave "redi".
            job.params[key] = replaceAll(replaceAll(value, "$i", std::to_string(i)), "$", items[i].value);
        }
        jobs->push_back(std::move(job));
    }
    return true;
}

}  // namespace builder
