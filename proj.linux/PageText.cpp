/*
 * Reads HTML in one forward pass, without building a tree, and sorts its characters into a title
 * and a body. Tags only switch state: which of the two collectors receives text, whether a script
 * or style is being skipped, and whether the head is open. Text goes through Lines, which folds
 * white space and keeps line breaks from piling up, so the loop in pageText() need not look at
 * what was written before.
 */
#include "PageText.h"

#include <array>
#include <cctype>
#include <utility>

namespace veltrane::linux_launcher {

namespace {

std::string lower(std::string_view text) {
    // The cast to unsigned char matters: tolower is undefined for the negative values that bytes
    // above 0x7f have where char is signed.
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The element's name of a tag's inside ("p class=x", "/p", "br/"), in lower case.
std::string tagName(std::string_view inside) {
    // The name ends at the first character that is not a letter or digit, so "br/" gives "br" and
    // a comment's "!--" gives an empty name, which matches no tag.
    if (!inside.empty() && inside.front() == '/') inside.remove_prefix(1);
    std::size_t end = 0;
    while (end < inside.size() && std::isalnum(static_cast<unsigned char>(inside[end]))) ++end;
    return lower(inside.substr(0, end));
}

bool breaksLine(const std::string& name) {
    static const std::array<const char*, 13> names = {"p",  "br", "div", "h1", "h2", "h3", "h4",
                                                      "h5", "h6", "li",  "tr", "ul", "ol"};
    for (const char* n : names) {
        if (name == n) return true;
    }
    return false;
}

void appendReference(std::string& out, std::string_view name) {
    static const std::array<std::pair<const char*, const char*>, 6> references = {
        {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"#39", "'"}}};
    // A name not in the table is put back with its '&' and ';', so an unknown reference stays
    // visible as written.
    for (const auto& [key, text] : references) {
        if (name == key) {
            out += text;
            return;
        }
    }
    if (name == "nbsp") {
        out += ' ';
        return;
    }
    out += '&';
    out += name;
    out += ';';
}

// Adds text, folding white space into single spaces and dropping it at the start of a line.
class Lines {
public:
    // A space is only noted here and written when the next visible character comes. "a", two
    // blanks and "b" thus give "a b", and blanks at the end of a line are never written.
    void add(char c) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            spacePending_ = !out_.empty() && out_.back() != '\n';
            return;
        }
        if (spacePending_) out_ += ' ';
        spacePending_ = false;
        out_ += c;
    }
    void addText(const std::string& text) {
        for (const char c : text) add(c);
    }
    void breakLine() {
        spacePending_ = false;
        if (!out_.empty() && out_.back() != '\n') out_ += '\n';
    }
    std::string take() {
        while (!out_.empty() && out_.back() == '\n') out_.pop_back();
        // Gives the text away by moving it, so call it once, when the collector is finished.
        return std::move(out_);
    }

private:
    std::string out_;
    bool spacePending_ = false;
};

}  // namespace

PageText pageText(std::string_view html) {
    PageText page;
    Lines body, title;
    Lines* into = &body;
    std::string skipUntil;  // the closing tag of a script or style being skipped
    bool inHead = false;
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            const std::size_t close = html.find('>', i);
            // A '<' without a later '>' ends the reading; what was collected before it is still
            // returned.
            if (close == std::string_view::npos) break;
            const std::string_view inside = html.substr(i + 1, close - i - 1);
            const std::string name = tagName(inside);
            const bool closing = !inside.empty() && inside.front() == '/';
            i = close + 1;
            if (!skipUntil.empty()) {
                if (closing && name == skipUntil) skipUntil.clear();
                continue;
            }
            if (!closing && (name == "script" || name == "style")) skipUntil = name;
            if (name == "head") inHead = !closing;
            if (name == "title") into = closing ? &body : &title;
            if (breaksLine(name)) body.breakLine();
            continue;
        }
        ++i;
        // Inside the head only the title's text is kept.
        if (!skipUntil.empty() || (inHead && into != &title)) continue;
        if (c == '&') {
            const std::size_t semicolon = html.find(';', i);
            // The limit of 8 keeps a lone '&' from swallowing text up to some distant semicolon.
            // For "&quot;" the distance is 4, so it is decoded; otherwise the '&' is added as it
            // stands.
            if (semicolon != std::string_view::npos && semicolon - i <= 8) {
                std::string decoded;
                appendReference(decoded, html.substr(i, semicolon - i));
                // Decoded text takes the same path as plain text, so a space from "nbsp" folds
                // with its neighbours.
                into->addText(decoded);
                i = semicolon + 1;
                continue;
            }
        }
        into->add(c);
    }
    page.title = title.take();
    page.body = body.take();
    // The body usually repeats the title as its first heading.
    if (!page.title.empty() && page.body.rfind(page.title + "\n", 0) == 0) page.body.erase(0, page.title.size() + 1);
    return page;
}

}  // namespace veltrane::linux_launcher
