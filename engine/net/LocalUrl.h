#pragma once
#include <string>
#include <string_view>

#include "engine/core/Parsed.h"

namespace engine {

// Maps the URLs that name local files onto disk paths:
//   file:///abs/path, file://localhost/abs/path, file://rel/path  -> the path as written
//   jar:file://<package>!/assets/<path>                           -> <assetsDir>/<path>
// An asset path with a ".." part is refused. Other URLs are not local (see IsLocal).
class LocalUrl {
  public:
    static bool IsLocal(std::string_view url);
    // The file for a local URL, or why there is none (not local, or local but unusable).
    static Parsed<std::string> ToPath(std::string_view url, const std::string& assetsDir);
};

}  // namespace engine
