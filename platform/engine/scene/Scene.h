#pragma once

#include "scene/Node.h"

namespace engine {

// The root of what the director shows. It covers the design area and is placed by its lower-left corner.
class Scene : public Node {
public:
    static Ref<Scene> create();
    bool init() override;
};

}  // namespace engine
