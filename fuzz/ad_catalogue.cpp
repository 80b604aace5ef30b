// Ad catalogues from outside (the installed ad folder may be replaced by an update or a
// download): the reader and the installer's path listing either read the text or give an error
// that names the file, whatever the bytes; items only ever point at plain files inside the folder.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "orvoads/OrvoAdsCatalogue.h"

namespace {

const std::string& AdFolder() {
    static const std::string folder = [] {
        const std::string dir = "/tmp/munchlane-fuzz-ads-" + std::to_string(getpid());
        std::filesystem::create_directories(dir + "/icons");
        for (const char* name : {"a.png", "b.mp4", "icons/c.png"}) std::ofstream(dir + "/" + name) << "x";
        return dir;
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    OrvoAdsCatalogue::Context context;
    context.adsId = "1";
    context.iOS = size % 2 == 1;
    context.adsDir = AdFolder();
    context.toUrl = [](const std::string& file) { return "file://" + file; };
    std::vector<OrvoAdsItem> icon, insert, reward;
    const engine::Parsed<void> read = OrvoAdsCatalogue::Read(text, context, {icon, insert, reward});
    if (!read && read.error().source != "cfg.xml") __builtin_trap();
    for (const auto* list : {&icon, &insert, &reward})
        for (const OrvoAdsItem& item : *list) {
            const std::string prefix = "file://" + context.adsDir + "/";
            if (item.sourceFilePath.compare(0, prefix.size(), prefix) != 0) __builtin_trap();
            if (item.id == context.adsId || item.jumpUrl.empty()) __builtin_trap();
            if (item.showTime >= 0 && item.canCloseTime > item.showTime) __builtin_trap();
        }
    if (const auto paths = OrvoAdsCatalogue::CreativePaths(text))
        for (const std::string& path : *paths) (void)OrvoAdsCatalogue::CreativeFile(context.adsDir, path);
    return 0;
}
