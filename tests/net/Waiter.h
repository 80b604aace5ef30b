#pragma once
#include "engine/core/Component.h"
#include "engine/scene/TypeInfo.h"

// A bare component that tests start routines on.
class Waiter : public engine::Component {
    ENGINE_COMPONENT(Waiter)
};
