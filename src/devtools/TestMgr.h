#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Ref.h"

namespace engine {
class Scene;
}

// The registry of the developer test menu: each test's name and the function that makes its scene. Names are kept
// in byte order (upper case before lower case), and every list handed out follows that order.
class TestMgr {
public:
    using Creator = std::function<engine::Ref<engine::Scene>()>;

    static TestMgr& instance();

    // A name registered again gets the new function.
    void addTest(const char* name, Creator create);
    // Appends every name, in key order.
    void getTestMenuList(std::vector<std::string>& out) const;
    // Appends, in key order, each name that holds the filter as a substring, ASCII letters compared without case;
    // an empty filter matches every name.
    void getTestMenuList(std::vector<std::string>& out, std::string filter) const;
    // Null for a name never registered.
    Creator getFunctorByName(const std::string& name) const;

private:
    TestMgr() = default;
    std::map<std::string, Creator> tests_;
};
