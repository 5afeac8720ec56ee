#pragma once

#include <map>
#include <string>

#include "core/Ref.h"
#include "screenfile/NodeLoader.h"

namespace engine {

// The loaders a reader may use, by name: element kinds ("Node", "Row", ...) and custom classes given by the "class"
// attribute ("CCBTitle"). A fresh library holds the default loaders of the engine's node kinds; most of them are
// made once and shared by every library.
class LoaderLibrary {
public:
    LoaderLibrary();
    // Replaces any loader of the same name; a null loader is ignored.
    void registerLoader(const std::string& name, Ref<NodeLoader> loader);
    void unregisterLoader(const std::string& name);
    NodeLoader* find(const std::string& name) const;

private:
    std::map<std::string, Ref<NodeLoader>> loaders_;
};

}  // namespace engine
