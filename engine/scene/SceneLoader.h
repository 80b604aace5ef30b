#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Parsed.h"

namespace engine {

using SceneRoots = std::vector<std::unique_ptr<GameObject>>;

// Reads scene and template files: XML whose <object> elements carry a name, an active flag,
// transform and rect attributes, one child element per component (named after its type, with
// one attribute per field) and child objects; <instance template="path"> places a copy of a
// template. Faults are logged with the file's name; the rest of the file still loads. Objects
// nested deeper than a few hundred levels are left out; a template that places itself is
// refused by Resources. In a scene, a component left without a required reference (see
// TypeBuilder::Required) is disabled with one error line.
class SceneLoader {
  public:
    // Builds the root objects of a file, detached from any world; an error when the file is
    // missing or not XML. Faults inside a file that reads are logged as they are met.
    static Parsed<SceneRoots> LoadFile(const std::string& file);
    static Parsed<SceneRoots> LoadText(const std::string& text, const std::string& fileName);

    // Registers the loaders for text assets and templates.
    static void RegisterAssetLoaders();
};

}  // namespace engine
