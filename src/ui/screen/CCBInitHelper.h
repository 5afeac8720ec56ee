#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {
class Node;
}

// Writes the glue of a new screen class while its screen file loads: declarations, initialisers and binding lines
// of the members the file offers, and declarations, empty bodies and binding lines of the handlers it names. Every
// screen reports each binding here; a few print what was recorded once they are loaded. Records pile up over every
// screen loaded until clear(), so a printout lists all screens since the last one. The text is a developer's, logged at
// the debug level only; nothing on screen changes.
class CCBInitHelper {
public:
    // Member name to kind name, ascending by name.
    using Members = std::map<std::string, std::string>;

    static CCBInitHelper& instance();

    // Records the name with the kind of the node; a null node records nothing, a name again takes the later kind.
    void addMemberVar(const engine::Node* node, const std::string& name);
    // Appends the name; a name resolved twice is listed twice.
    void addSelector(const std::string& name);
    void setCCBClassName(const std::string& name) { className_ = name; }
    void printCCBMemberVar() const;
    void printCCBSelector() const;
    void clear();

    const Members& members() const { return members_; }
    const std::vector<std::string>& selectors() const { return selectors_; }

    // The printed sections, as text.
    static std::string memberText(const Members& members);
    static std::string selectorText(const std::string& className, const std::vector<std::string>& selectors);
    // The kind a member of this node is declared as: the first of the digit label, text label, nine-slice, sprite,
    // scroll view, button, nested screen, gradient layer, colour layer and layer that the node is, else a node.
    static std::string kindOf(const engine::Node& node);

private:
    CCBInitHelper() = default;

    std::string className_;
    Members members_;
    std::vector<std::string> selectors_;
};
