// The preference file: whatever a person or a crash leaves in prefs.txt is read without
// harm, and what the store writes reads back to the same values.
#include "engine/platform/PlayerPrefs.h"
#include "support/FuzzSetup.h"

using engine::PlayerPrefs;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SetUp();
    std::map<std::string, PlayerPrefs::Value, std::less<>> values;
    std::string error;
    std::vector<std::string> skipped;
    if (!PlayerPrefs::Parse(fuzz::Text(data, size), values, error, &skipped)) {
        fuzz::Require(!error.empty(), "a refused file says why");
        return 0;
    }
    const std::string written = PlayerPrefs::Format(values);
    std::map<std::string, PlayerPrefs::Value, std::less<>> again;
    skipped.clear();
    fuzz::Require(PlayerPrefs::Parse(written, again, error, &skipped), "a written file reads back");
    fuzz::Require(skipped.empty(), "a written file has no line to skip");
    fuzz::Require(again == values, "a written file reads back to the same values");
    fuzz::Require(PlayerPrefs::Format(again) == written, "writing what was read gives the same file");
    return 0;
}
