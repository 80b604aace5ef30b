#pragma once
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/scene/Asset.h"

namespace engine {

// An instantiable object tree loaded from a template file (the food pieces, the ad view).
// The tree stays outside every world: it gets no life-cycle calls, only copies do.
class Template final : public Asset {
public:
    std::unique_ptr<GameObject> root;
};

}  // namespace engine
