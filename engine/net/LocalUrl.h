#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Maps the URLs that name local files onto disk paths:
//   file:///abs/path, file://localhost/abs/path, file://rel/path  -> the path as written
//   jar:file://<package>!/assets/<path>                           -> <assetsDir>/<path>
// An asset path with a ".." part is refused. Other URLs are not local (nullopt, no error).
class LocalUrl {
  public:
    static bool IsLocal(std::string_view url);
    // The file for a local URL; nullopt with error set when the URL is local but unusable.
    static std::optional<std::string> ToPath(std::string_view url, const std::string& assetsDir,
                                             std::string& error);
};

}  // namespace engine
