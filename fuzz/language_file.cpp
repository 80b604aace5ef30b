// Language files are data that may come damaged: any bytes go through the reader, and every
// text it keeps through the Arabic shaping the game applies to it (plus the other options).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/text/ArabicShaper.h"
#include "localization/LanguageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto file = LanguageFile::Parse(bytes, "fuzz.xml");
    if (!file) return 0;
    for (const LanguageFile::Entry& entry : *file) {
        (void)engine::ArabicShaper::Shape(entry.text);
        (void)engine::ArabicShaper::Shape(entry.text, {.showDiacritics = false, .hinduDigits = true});
    }
    (void)engine::ArabicShaper::Shape(bytes);
    return 0;
}
