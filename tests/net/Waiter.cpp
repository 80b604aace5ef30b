/*
 * Registers the Waiter component with the engine and describes no fields for it.
 */
#include "Waiter.h"

ENGINE_REGISTER_COMPONENT(Waiter)

void Waiter::Describe(engine::TypeBuilder<Waiter>&) {}
