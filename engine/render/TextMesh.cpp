/*
 * Names the text component's fields for the type system and keeps it in EnabledList between
 * OnEnable and OnDisable; the text is neither measured nor drawn here.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/EnabledList.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(TextMesh)

void TextMesh::Describe(TypeBuilder<TextMesh>& type) {
    type.Field("text", &TextMesh::text)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("color", &TextMesh::color)
        .Field("anchor", &TextMesh::anchor)
        .Field("sortingOrder", &TextMesh::sortingOrder);
}

void TextMesh::OnEnable() { EnabledList<TextMesh>::Add(this); }
void TextMesh::OnDisable() { EnabledList<TextMesh>::Remove(this); }

}  // namespace engine
