// Texts that reach the share code from outside: settings files, the operating system's
// description and Base64 from the platform side.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Debug.h"
#include "platform/bridge/Base64.h"
#include "platform/share/NativeShareAndroid.h"
#include "platform/share/ShareSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Debug::StartCapture();  // keeps only this input's log lines
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!ShareSettings::Parse(text, "fuzz").ok()) __builtin_trap();
    const int level = NativeShareAndroid::ApiLevelOf(text);
    if (level < 0 || level > 99) __builtin_trap();
    if (const auto bytes = bridge::Base64Decode(text)) {
        const auto again = bridge::Base64Decode(bridge::Base64Encode(*bytes));
        if (!again || *again != *bytes) __builtin_trap();
    }
    return 0;
}
