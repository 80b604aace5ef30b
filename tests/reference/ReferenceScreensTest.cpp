// Each screen of the game, drawn by a headless run, against a reference frame kept in
// tests/data/reference_screens/ (halved in size to stay small): a change to how frames are
// drawn must keep the pixels. tools/capture_reference_screens.sh rewrites the references
// (MUNCHLANE_WRITE_REFERENCES=1) when a change of look is meant.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

// Each table row becomes one parameterized test that runs the game binary through the shell, with
// its data in a temporary directory, and picks up the screenshot it leaves. The row's options and,
// where a path is named, the first line of that script are joined into the command line. The shot
// is halved and compared with the stored frame pixel by pixel, or saved as the new reference when
// the environment variable is set, so both sides go through the same halving. A row's name is both
// the test's name and the reference's file name, so it must be unique and hold only letters,
// digits and underscores.
struct Screen {
    const char* name;
    const char* options;  // "--returning" seeds a returning player's preferences
    const char* path;     // a script of tools/paths/ (its own options go first), or empty
};

// The first frames, the menu (in each script), play, the showcase, and the player's paths.
const Screen kScreens[] = {
    {"logo", "--scene logo --seconds 1 --size 720x1280", ""},
    {"no_connection", "--scene start --offline --seconds 2.5", ""},
    {"menu", "--scene play --seconds 1 --size 720x1280 --returning", ""},
    {"menu_first_game", "--scene play --seconds 1", ""},
    {"menu_zh", "--scene play --seconds 1 --lang zh --returning", ""},
    {"menu_ar", "--scene play --seconds 1 --lang ar --returning", ""},
    {"play_autoplay", "--scene play --seed 7 --autoplay --seconds 9 --size 720x1280 --returning", ""},
    {"showcase", "--scene showcase --seconds 2 --size 720x1280", ""},
    {"showcase_late", "--scene showcase --seconds 6.5", ""},
    {"guide_hand", "", "guide_hand"},
    {"meal_flight", "", "meal_flight"},
    {"refusal", "", "refusal"},
    {"continue_offer", "", "continue_offer"},
    {"continue_offer_ar", "--lang ar", "continue_offer"},
    {"pause_menu_to_menu", "", "pause_menu_to_menu"},
    {"back_key", "", "back_key"},
    {"swipe_held", "", "swipe_held"},
};

// A difference of exactly 3 passes; 4 counts the pixel as wrong.
constexpr int kTolerance = 3;  // per channel, out of 255, on the halved frame

std::string ReferenceFile(const std::string& name) {
    return std::string(MUNCHLANE_SOURCE_DIR) + "/tests/data/reference_screens/" + name + ".png";
}

// A path script's options live on its first line, after "#options".
std::string PathOptions(const std::string& path) {
    // A script that can't be opened leaves the line empty, so the result is the same as for a
    // script without options.
    std::ifstream in(std::string(MUNCHLANE_SOURCE_DIR) + "/tools/paths/" + path + ".txt");
    std::string first;
    std::getline(in, first);
    // rfind from position 0 matches only at the start of the line. The 8 is the length of
    // "#options": "#options --seed 7" gives " --seed 7".
    return first.rfind("#options", 0) == 0 ? first.substr(8) : std::string();
}

// The frame as RGBA32, halved by averaging each 2x2 block.
SDL_Surface* LoadHalved(const std::string& file) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return nullptr;
    // After the conversion a pixel is four bytes in the order R, G, B, A, whatever layout the PNG
    // had; the byte arithmetic below relies on it.
    SDL_Surface* full = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!full) return nullptr;
    // Integer division drops an odd last row or column; a 360x640 shot gives 180x320.
    SDL_Surface* half =
        SDL_CreateRGBSurfaceWithFormat(0, full->w / 2, full->h / 2, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < half->h; ++y)
        for (int x = 0; x < half->w; ++x) {
            // Rows are stepped by pitch, not by width times 4, since SDL may pad them.
            Uint8* out = static_cast<Uint8*>(half->pixels) + y * half->pitch + x * 4;
            for (int ch = 0; ch < 4; ++ch) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += static_cast<Uint8*>(
                            full->pixels)[(2 * y + dy) * full->pitch + (2 * x + dx) * 4 + ch];
                // Adding 2 rounds to the nearest value: 10, 10, 11, 11 sum to 42 and give 11,
                // where plain division would give 10.
                out[ch] = static_cast<Uint8>((sum + 2) / 4);
            }
        }
    SDL_FreeSurface(full);
    // The caller owns the surface and frees it.
    return half;
}

class ReferenceScreens : public ::testing::TestWithParam<Screen> {};

TEST_P(ReferenceScreens, DrawsThePixelsOfTheReference) {
    const Screen& screen = GetParam();
    TempDir dir;
    std::string options = screen.options;
    // A script run gets the script's options, then the row's, then a fixed size. Other rows get
    // that size only if they name none.
    if (*screen.path)
        options = PathOptions(screen.path) + " " + options +
                  " --size 360x640 --input " MUNCHLANE_SOURCE_DIR "/tools/paths/" + screen.path + ".txt";
    else if (options.find("--size") == std::string::npos)
        options += " --size 360x640";
    const std::string returning = "--returning";
    // The flag is meant for this test, not for the game, so it is cut out before the command is
    // built. The search covers the joined options, so a script's first line can ask for a
    // returning player too.
    if (const auto at = options.find(returning); at != std::string::npos) {
        options.erase(at, returning.size());
        TempDir::Write(dir.File("prefs.txt"),
                       "munchlane-prefs 1\nint\tmaxScore\t5\nint\tfirstLeft\t0\nint\tfirstRight\t0\n");
    }
    const std::string shot = dir.File("shot.png");
    // The dummy SDL drivers let the run do without a display or a sound device. The game's output
    // is thrown away, so the assertions below print the command for running by hand.
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \"") + MUNCHLANE_BINARY +
                            "\" --headless " + options + " --data-dir " + dir.path().string() +
                            " --screenshot " + shot + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    SDL_Surface* drawn = LoadHalved(shot);
    ASSERT_NE(drawn, nullptr) << cmd;

    const std::string reference = ReferenceFile(screen.name);
    // Only the variable's presence counts: setting it to 0 also rewrites the references.
    if (std::getenv("MUNCHLANE_WRITE_REFERENCES")) {
        std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
        EXPECT_EQ(IMG_SavePNG(drawn, reference.c_str()), 0) << reference;
        SDL_FreeSurface(drawn);
        return;
    }
    SDL_Surface* raw = IMG_Load(reference.c_str());
    ASSERT_NE(raw, nullptr) << "no reference " << reference << " (tools/capture_reference_screens.sh)";
    // The reference was halved before it was saved, so here it is only converted, not halved
    // again.
    SDL_Surface* want = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    // The sizes must agree first, because the loop walks both surfaces by the reference's width
    // and height.
    ASSERT_EQ(drawn->w, want->w);
    ASSERT_EQ(drawn->h, want->h);
    int worst = 0, worstX = 0, worstY = 0, over = 0;
    for (int y = 0; y < want->h; ++y)
        for (int x = 0; x < want->w; ++x) {
            const Uint8* a = static_cast<Uint8*>(drawn->pixels) + y * drawn->pitch + x * 4;
            const Uint8* b = static_cast<Uint8*>(want->pixels) + y * want->pitch + x * 4;
            int diff = 0;
            // A pixel's difference is its largest channel gap, alpha included, not the sum: (10,
            // 20, 30, 255) against (12, 20, 26, 255) gives 4, which is over the tolerance.
            for (int ch = 0; ch < 4; ++ch) diff = std::max(diff, std::abs(int(a[ch]) - int(b[ch])));
            if (diff > kTolerance) ++over;
            // The strict comparison keeps the first of equally bad pixels, in row order.
            if (diff > worst) worst = diff, worstX = x, worstY = y;
        }
    EXPECT_EQ(over, 0) << screen.name << ": " << over << " pixels differ by more than " << kTolerance
                       << "; the worst by " << worst << " at (" << worstX << ", " << worstY
                       << ") of the halved frame";
    SDL_FreeSurface(want);
    SDL_FreeSurface(drawn);
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ReferenceScreens, ::testing::ValuesIn(kScreens),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
