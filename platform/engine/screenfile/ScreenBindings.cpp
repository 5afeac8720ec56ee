#include "screenfile/ScreenBindings.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/Log.h"
#include "scene/Node.h"

namespace engine {

namespace {

constexpr std::size_t kExpectedMembers = 32;

std::string readable(const std::type_info& type) {
    int status = 0;
    // The demangler hands back a buffer of its own allocation, which goes back to free.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                      std::free);
    return status == 0 && name ? name.get() : type.name();
}

std::string place(const SourcePlace& where) {
    return std::string(where.file_name()) + " function:" + where.function_name() +
           " line:" + std::to_string(where.line());
}

// Whether the object is the screen, compared by the address of the whole object: that cast needs no search of the
// class tree, which a cast across to Object does, and it is asked for every member of every row of a long list.
bool isSameObject(const Object* target, const BoundScreen* screen) {
    return target && dynamic_cast<const void*>(target) == dynamic_cast<const void*>(screen);
}

}  // namespace

// Room for the members of most screens, so that declaring them does not move the list again and again.
ScreenBindings::ScreenBindings(Object* screen) : screen_(screen) { members_.reserve(kExpectedMembers); }

void ScreenBindings::addMember(const std::string& name, const std::type_info& kind, bool required, SourcePlace where,
                               std::function<bool(Object*)> store) {
    members_.push_back({name, &kind, where, std::move(store), required});
}

void ScreenBindings::addHandler(const std::string& name, ControlHandler handler) {
    handlers_.emplace_back(name, std::move(handler));
}

void ScreenBindings::wrongHandlerClass(const std::string& name) const {
    logError("[Unbound] handler %s: the screen %s does not have it", name.c_str(), readable(typeid(*screen_)).c_str());
}

bool ScreenBindings::assign(const std::string& name, Node* node) {
    auto it = std::find_if(members_.begin(), members_.end(), [&](const Member& m) { return m.name == name; });
    if (it == members_.end()) return false;
    it->offered = true;
    if (!it->store(node)) {
        if (it->required) ++wrongKinds_;
        const std::string actual = node ? readable(typeid(*node)) : "nothing";
        logError("[Unbound] member %s of %s: the layout gives %s, not %s (%s)", name.c_str(),
                 readable(typeid(*screen_)).c_str(), actual.c_str(), readable(*it->kind).c_str(),
                 place(it->where).c_str());
    }
    return true;
}

ControlHandler ScreenBindings::resolve(const std::string& name) const {
    for (const auto& [key, handler] : handlers_) {
        if (key == name) return handler;
    }
    logError("[Unbound] handler %s of %s: the screen does not declare it", name.c_str(),
             readable(typeid(*screen_)).c_str());
    return nullptr;
}

size_t ScreenBindings::reportUnbound(const std::string& file) const {
    size_t missing = 0;
    for (const Member& m : members_) {
        if (m.offered) continue;
        if (!m.required) {
            logDebug("member %s of %s: not in %s, optional", m.name.c_str(), readable(typeid(*screen_)).c_str(),
                     file.c_str());
            continue;
        }
        ++missing;
        logError("[Unbound] member %s of %s: not in %s (%s)", m.name.c_str(), readable(typeid(*screen_)).c_str(),
                 file.c_str(), place(m.where).c_str());
    }
    missingRequired_ = missing;
    return missing;
}

ScreenBindings& BoundScreen::bindings() {
    if (!bindings_) {
        bindings_ = std::make_unique<ScreenBindings>(dynamic_cast<Object*>(this));
        bind(*bindings_);
    }
    return *bindings_;
}

bool BoundScreen::assignMember(Object* target, const std::string& name, Node* node) {
    if (!isSameObject(target, this)) return false;
    return bindings().assign(name, node);
}

ControlHandler BoundScreen::resolveHandler(Object* target, const std::string& name) {
    if (!isSameObject(target, this)) return nullptr;
    return bindings().resolve(name);
}

bool BoundScreen::membersAssigned(const std::string& file) {
    bindings().reportUnbound(file);
    const bool complete = bindings().complete();
    bindings_.reset();
    return complete;
}

}  // namespace engine
