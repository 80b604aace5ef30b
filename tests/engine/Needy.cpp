/*
 * Describes Needy's fields and operation by name, so scene files can use them.
 */
#include "Needy.h"

ENGINE_REGISTER_COMPONENT(Needy)

void Needy::Describe(engine::TypeBuilder<Needy>& type) {
    type.Required("target", &Needy::target)
        .Required("helpers", &Needy::helpers)
        .Field("optional", &Needy::optional)
        .Op("Poke", &Needy::Poke);
}
