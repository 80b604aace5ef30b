// The remote text comes from the network: cutting values out of any text with any markers
// must stay inside the text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "ui/MainMenu.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The input is "start\0end\0source"; missing parts are empty.
    const std::string all(reinterpret_cast<const char*>(data), size);
    const size_t a = all.find('\0');
    const size_t b = a == std::string::npos ? std::string::npos : all.find('\0', a + 1);
    const std::string start = all.substr(0, a);
    const std::string end = a == std::string::npos ? std::string() : all.substr(a + 1, b - a - 1);
    const std::string source = b == std::string::npos ? all : all.substr(b + 1);
    const std::string value = MainMenu::getBetween(source, start, end);
    if (value.size() > source.size()) __builtin_trap();
    if (!value.empty() && source.find(value) == std::string::npos) __builtin_trap();
    // The shipped markers over the whole input, as the start-up scene reads it.
    MainMenu::getBetween(all, "toffeeSundaemoreapp", "endtoffeeSundaemoreapp");
    return 0;
}
