// The preference file: whatever a person or a crash leaves in prefs.txt is read without
// harm, and what the store writes reads back to the same values.
#include "engine/platform/PlayerPrefs.h"
#include "support/FuzzSetup.h"

using engine::PlayerPrefs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    const auto read = PlayerPrefs::Parse(fuzz::Text(data, size), "prefs.txt");
    if (!read) {
        fuzz::Require(!read.error().message.empty() && read.error().line == 1,
                      "a refused file says why, at line 1");
        return 0;
    }
    const PlayerPrefs::Values& values = *read;
    const std::string written = PlayerPrefs::Format(values);
    const auto again = PlayerPrefs::Parse(written, "prefs.txt");
    fuzz::Require(again.ok(), "a written file reads back");
    fuzz::Require(again.skipped().empty(), "a written file has no line to skip");
    fuzz::Require(*again == values, "a written file reads back to the same values");
    fuzz::Require(PlayerPrefs::Format(*again) == written, "writing what was read gives the same file");
    return 0;
}
