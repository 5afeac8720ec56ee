/*
 * Collects the names of members and handlers that screens report while loading and turns them into
 * source text for a new screen class. Members are stored with a kind name found by testing the
 * node against an ordered table, and the answer is remembered per class. The print methods pass
 * the records to static text builders, which depend on their arguments alone and can be called
 * without the shared instance.
 */
#include "ui/screen/CCBInitHelper.h"

#include <typeinfo>
#include <unordered_map>

#include "core/Log.h"
#include "scene/LayerGradient.h"
#include "scene/Scale9Sprite.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "ui/screen/CCBBase.h"
#include "widget/Button.h"
#include "widget/ScrollView.h"

namespace {

template <class Kind>
bool is(const engine::Node& node) {
    return dynamic_cast<const Kind*>(&node) != nullptr;
}

struct KindName {
    bool (*test)(const engine::Node&);
    const char* name;
};

// In the order of precedence: a label is also a sprite, a gradient also a colour layer and a layer.
constexpr KindName kKinds[] = {
    {is<engine::LabelAtlas>, "engine::LabelAtlas"},
    {is<engine::Label>, "engine::Label"},
    {is<engine::Scale9Sprite>, "engine::Scale9Sprite"},
    {is<engine::Sprite>, "engine::Sprite"},
    {is<engine::ScrollView>, "engine::ScrollView"},
    {is<engine::Button>, "engine::Button"},
    {is<CCBBase>, "CCBBase"},
    {is<engine::LayerGradient>, "engine::LayerGradient"},
    {is<engine::LayerColor>, "engine::LayerColor"},
    {is<engine::Layer>, "engine::Layer"},
};

constexpr const char* kPlainNode = "engine::Node";
constexpr const char* kSenderType = "engine::Object";
constexpr const char* kEventType = "unsigned";

std::string handlerSignature(const std::string& name) {
    return name + "(" + kSenderType + "* pSender, " + kEventType + " pControlEvent)";
}

// The first matching row wins, so a more derived class has to stand above its bases in the table.
// A screen class derived from CCBBase that matches no earlier row is recorded as CCBBase, not
// under its own name.
const char* kindName(const engine::Node& node) {
    for (const KindName& kind : kKinds) {
        if (kind.test(node)) return kind.name;
    }
    return kPlainNode;
}

// The kind depends only on the node's class, and every member of every screen made passes here: a row of a long
// list would otherwise pay the casts of the whole table for each of its members. Never destroyed, so that a
// screen made during the exit still finds it.
const char* rememberedKindName(const engine::Node& node) {
    static auto* const kinds = new std::unordered_map<const std::type_info*, const char*>;
    // Applied to a reference, typeid gives the class of the actual object, not engine::Node. Type
    // objects last until the program ends, so their addresses can serve as keys.
    const std::type_info* type = &typeid(node);
    if (const auto known = kinds->find(type); known != kinds->end()) return known->second;
    return kinds->emplace(type, kindName(node)).first->second;
}

}  // namespace

CCBInitHelper& CCBInitHelper::instance() {
    static CCBInitHelper helper;
    return helper;
}

// Walks the table at each call instead of using the remembered kinds; the answer is the same.
std::string CCBInitHelper::kindOf(const engine::Node& node) { return kindName(node); }

void CCBInitHelper::addMemberVar(const engine::Node* node, const std::string& name) {
    if (node) members_[name] = rememberedKindName(*node);
}

void CCBInitHelper::addSelector(const std::string& name) { selectors_.push_back(name); }

// Drops the class name too, so it has to be set again before handler text is printed for the next
// class.
void CCBInitHelper::clear() {
    className_.clear();
    members_.clear();
    selectors_.clear();
}

void CCBInitHelper::printCCBMemberVar() const { engine::logDebug("%s", memberText(members_).c_str()); }

void CCBInitHelper::printCCBSelector() const { engine::logDebug("%s", selectorText(className_, selectors_).c_str()); }

// Makes three passes, one per section. A member "title" of kind engine::Label gives
// "engine::Label* m_title;", then ":m_title(NULL),", then a bindings.member line with the name and
// m_title.
std::string CCBInitHelper::memberText(const Members& members) {
    std::string text;
    for (const auto& [name, kind] : members) text += kind + "* m_" + name + ";\n";
    text += "\n\n";
    // Only the first initialiser gets the colon that opens the list; each one ends with a comma,
    // the last included.
    bool first = true;
    for (const auto& [name, kind] : members) {
        text += (first ? ":m_" : "m_") + name + "(NULL),\n";
        first = false;
    }
    text += "\n\n";
    for (const auto& [name, kind] : members) text += "bindings.member(\"" + name + "\", m_" + name + ");\n";
    return text + "\n\n\n";
}

// For class "Foo" and handler "before" the sections hold "void before(engine::Object* pSender,
// unsigned pControlEvent);", the same signature with "Foo::" and an empty body, and a binding line
// naming &Foo::before. The handlers keep the order in which they were recorded.
std::string CCBInitHelper::selectorText(const std::string& className, const std::vector<std::string>& selectors) {
    std::string text;
    for (const std::string& name : selectors) text += "void " + handlerSignature(name) + ";\n";
    text += "\n\n";
    for (const std::string& name : selectors) text += "void " + className + "::" + handlerSignature(name) + " {}\n";
    text += "\n\n";
    for (const std::string& name : selectors) {
        text += "bindings.handler(\"" + name + "\", &" + className + "::" + name + ");\n";
    }
    return text + "\n\n\n";
}
