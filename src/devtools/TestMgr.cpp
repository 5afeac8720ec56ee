/*
 * Keeps one process-wide map from test name to scene factory, filled by addTest and read back as
 * name lists or as a single factory.
 */
#include "devtools/TestMgr.h"

#include "app/util/StringUtil.h"
#include "scene/Scene.h"

TestMgr& TestMgr::instance() {
    static TestMgr registry;
    return registry;
}

void TestMgr::addTest(const char* name, Creator create) { tests_[name] = std::move(create); }

void TestMgr::getTestMenuList(std::vector<std::string>& out) const {
    for (const auto& [name, create] : tests_) out.push_back(name);
}

// The filter arrives by value, so lowering it leaves the caller's string alone. For example, "CAM"
// finds both "Camera" and "MapCamera".
void TestMgr::getTestMenuList(std::vector<std::string>& out, std::string filter) const {
    StringUtil::toLowerCase(filter);
    for (const auto& [name, create] : tests_) {
        std::string lowered = name;
        StringUtil::toLowerCase(lowered);
        if (lowered.find(filter) != std::string::npos) out.push_back(name);
    }
}

TestMgr::Creator TestMgr::getFunctorByName(const std::string& name) const {
    const auto it = tests_.find(name);
    return it == tests_.end() ? Creator() : it->second;
}
