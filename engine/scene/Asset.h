#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

namespace engine {

class LoadContext;

// Base of everything Resources loads (text files, templates, sprites, clips...).
class Asset {
public:
    virtual ~Asset() = default;
    std::string path;  // resource path, without extension
};

// Loads an asset for a scene field (defined with Resources).
std::shared_ptr<Asset> LoadAssetForField(std::string_view path, const std::type_info& type, LoadContext& ctx);

}  // namespace engine
