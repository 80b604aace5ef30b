/*
 * Installs the build tree into a temporary prefix and checks the result from outside, by running
 * the installed program through a shell and reading its exit code, its stderr and the files it
 * leaves. Each test makes its own Installed and asserts that the install succeeded before using
 * any path from it. Screens are compared as decoded pixels, while binaries, the desktop entry and
 * the metainfo are searched as raw text. Checks that depend on an outside validator or packaging
 * tool are skipped where that tool is not on PATH.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>

#include "engine/platform/Application.h"
#include "install/Installed.h"

namespace fs = std::filesystem;

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// Brings every image to one 32-bit layout, so files stored with different PNG formats can be
// compared pixel by pixel. The result is null when the file cannot be loaded or converted, and
// callers assert on that before they read a size.
Surface LoadRgba(const fs::path& file) {
    Surface raw(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!raw) return {nullptr, SDL_FreeSurface};
    return {SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
}

// Expects a surface with four bytes per pixel, as LoadRgba returns.
std::vector<Uint32> Pixels(const SDL_Surface& s) {
    std::vector<Uint32> px;
    for (int y = 0; y < s.h; ++y) {
        // Rows start pitch bytes apart, which can be more than width times four. Copying only s.w
        // pixels of each row keeps the padding out of the comparison.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        px.insert(px.end(), row, row + s.w);
    }
    return px;
}

// A file that cannot be opened reads as an empty string, so callers assert that the text is not
// empty before searching it.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// One line of the form "munchlane: ...", the whole of what a bad start prints.
void ExpectOneLine(const Ran& r) {
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(r.err.rfind("munchlane: ", 0), 0u) << r.err;
    // The first newline must also be the last character. For empty output both sides wrap to the
    // same largest value and agree, so it is the check above that catches a silent failure.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

TEST(Install, InstalledGameMovedElsewhereDrawsTheSameMenuAsTheBuildTree) {
    const Installed tree;
    ASSERT_TRUE(tree.ok()) << tree.log();
    // Moving the whole prefix must not matter: nothing in it names where it was installed.
    const fs::path moved = tree.scratch("moved");
    // The scratch folder lies beside the prefix in the same temporary folder, so a plain rename is
    // enough. From here on tree.binary() and the other paths under the prefix lead nowhere, and
    // the installed program has to be named through the moved folder.
    fs::rename(tree.prefix(), moved / "usr");
    // Both programs run from this empty folder, so neither can find assets through the working
    // directory. The screenshots have relative names and land here too.
    const fs::path elsewhere = tree.scratch("elsewhere");
    // A plain start: logo, start-up (which reads the remote text from the assets), the main menu;
    // and the showcase, whose preview plays a video through the installed video module.
    struct Start {
        const char* name;
        std::string options;
        size_t colours;  // art and text, not an empty clear colour
    };
    for (const Start& start :
         {Start{"menu", " --seconds 8", 2000}, Start{"showcase", " --scene showcase --seconds 1", 1000}}) {
        SCOPED_TRACE(start.name);
        // Ends in the bare start name so each run can add its own suffix: the menu start gives "
        // --seconds 8 --screenshot menu" and then "-installed.png" or "-built.png".
        const std::string shot = start.options + " --screenshot " + start.name;
        // The installed and the built program keep separate data folders, so neither sees
        // preferences saved by the other. Each keeps its folder for both starts, so the two
        // showcase runs follow the same history.
        const Ran installed =
            Shell("cd '" + elsewhere.string() + "' && " +
                  Headless(moved / "usr/bin/munchlane", tree.scratch("data1")) + shot + "-installed.png");
        ASSERT_EQ(installed.code, 0) << installed.err;
        // A logged error need not change the exit code, so it is looked for separately.
        EXPECT_EQ(installed.err.find("[error]"), std::string::npos) << installed.err;
        const Ran built = Shell("cd '" + elsewhere.string() + "' && " +
                                Headless(MUNCHLANE_BINARY, tree.scratch("data2")) + shot + "-built.png");
        ASSERT_EQ(built.code, 0) << built.err;

        const Surface a = LoadRgba(elsewhere / (std::string(start.name) + "-installed.png"));
        const Surface b = LoadRgba(elsewhere / (std::string(start.name) + "-built.png"));
        ASSERT_TRUE(a && b) << IMG_GetError();
        ASSERT_EQ(a->w, 720);
        ASSERT_EQ(a->h, 1280);
        const auto pa = Pixels(*a), pb = Pixels(*b);
        EXPECT_TRUE(pa == pb) << "the installed game draws another screen than the build tree's";
        // Two blank screens would also be equal. Counting the distinct colours shows that
        // something was really drawn.
        EXPECT_GT(std::set<Uint32>(pa.begin(), pa.end()).size(), start.colours);
    }
}

TEST(Install, AssetsFolderComesFromTheOptionTheEnvironmentOrBesideTheExecutable) {
    const Installed tree;
    ASSERT_TRUE(tree.ok()) << tree.log();
    // The executable alone, with no assets near it.
    const fs::path lonely = tree.scratch("lonely") / "munchlane";
    fs::copy_file(tree.binary(), lonely);
    // Copies of the assets as a hostile mod would have them: a broken scene list, a broken scene.
    const auto copyOfAssets = [&](const std::string& name, const std::string& file, const std::string& text) {
        const fs::path copy = tree.scratch(name);
        fs::copy(tree.assets(), copy, fs::copy_options::recursive);
        std::ofstream(copy / file) << text;
        return copy.string();
    };
    const std::string brokenList = copyOfAssets("list", "scenes/scenes.xml", "<scenes><scene name=");
    const std::string brokenScene =
        copyOfAssets("scene", "scenes/play.xml", "<scene><object name=\"x\"><Nope/>");

    // The scratch call creates the parent folder but nothing inside it, so the missing path is
    // sure not to exist.
    const std::string good = tree.assets().string(), missing = (tree.scratch("x") / "nothing").string();
    struct Case {
        const char* what;
        std::string env, options;
        int code;
        std::string mentions;  // what the run prints about it
        bool oneLine = true;   // a bad folder is one line; a broken file also gets the loader's log line
    };
    // Exit code 2 means the start was refused. In "the option wins" the environment names a
    // missing folder, which alone gives 2 as "a bad environment" shows, so a 0 there proves that
    // the option took precedence. A broken scene is only logged and the run still ends with 0,
    // unlike a broken scene list.
    const Case cases[] = {
        {"nothing beside it", "", "", 2, "no assets found"},
        {"the option", "", "--assets-dir " + good, 0, ""},
        {"the environment", "MUNCHLANE_ASSETS_DIR=" + good, "", 0, ""},
        {"the option wins", "MUNCHLANE_ASSETS_DIR=" + missing, "--assets-dir " + good, 0, ""},
        {"a missing folder", "", "--assets-dir " + missing, 2, "--assets-dir " + missing},
        {"a bad environment", "MUNCHLANE_ASSETS_DIR=" + missing, "", 2, "MUNCHLANE_ASSETS_DIR"},
        {"not an assets folder", "", "--assets-dir " + tree.share().string(), 2, "no scenes/scenes.xml"},
        {"an empty option", "", "--assets-dir ''", 2, "--assets-dir needs a value"},
        {"a broken scene list", "", "--assets-dir " + brokenList, 2, "scene list", false},
        {"a broken scene", "", "--scene play --assets-dir " + brokenScene, 0, "play.xml: not well-formed XML",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's variable stands before the assignments that Headless writes, so the shell
        // sets it for this one command only. Starting in the root folder keeps the working
        // directory from supplying assets.
        const Ran r = Shell("cd / && " + c.env + " " + Headless(lonely, tree.scratch("data")) +
                            " --seconds 0.5 " + c.options);
        EXPECT_EQ(r.code, c.code) << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        if (c.code == 2 && c.oneLine) ExpectOneLine(r);
    }
}

TEST(Install, InstalledBinaryNamesNoFolderOfTheBuildMachine) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "sanitizer builds keep the source locations of their checks, file names and all";
#endif
    const Installed tree;
    ASSERT_TRUE(tree.ok()) << tree.log();
    // Both files are compiled code, and a path built into either one would give the build machine
    // away.
    for (const fs::path& file : {tree.binary(), tree.videoModule()}) {
        SCOPED_TRACE(file.string());
        const std::string bytes = ReadAll(file);
        // In an empty string neither folder would be found and both checks below would pass, so an
        // unreadable file has to stop the test here.
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(bytes.find(MUNCHLANE_SOURCE_DIR), std::string::npos) << "the source folder is compiled in";
        EXPECT_EQ(bytes.find(MUNCHLANE_BUILD_DIR), std::string::npos) << "the build folder is compiled in";
    }
}

TEST(Install, DesktopEntryStartsTheGameAndNamesAnInstalledIcon) {
    const Installed tree;
    ASSERT_TRUE(tree.ok()) << tree.log();
    const fs::path entry = tree.share() / "applications" / "munchlane.desktop";
    const std::string text = ReadAll(entry);
    ASSERT_FALSE(text.empty());
    // The leading newline ties the match to the start of a line. The Icon check also has a
    // trailing newline and so fixes the whole value, while Categories may go on after Game.
    EXPECT_NE(text.find("\nCategories=Game;"), std::string::npos) << text;
    EXPECT_NE(text.find("\nIcon=munchlane\n"), std::string::npos) << text;

    // The menu's command, as a desktop runs it: by name from PATH, in some other folder. It plays:
    // the bot's games in the game scene leave a best score in the installed game's preferences.
    const size_t exec = text.find("\nExec=");
    ASSERT_NE(exec, std::string::npos);
    // exec is the position of the newline before "Exec=", and those six characters are skipped.
    // With exec at 10 and a nine-letter command, the next newline is at 25 and the length is 25 -
    // 10 - 6 = 9.
    const std::string command = text.substr(exec + 6, text.find('\n', exec + 1) - exec - 6);
    const fs::path data = tree.scratch("data");
    // The installed bin folder goes first on PATH, so a copy of the game already on the machine
    // cannot be started in its place.
    const Ran r =
        Shell("cd / && PATH='" + (tree.prefix() / "bin").string() + "':\"$PATH\" SDL_VIDEODRIVER=dummy " +
              "SDL_AUDIODRIVER=dummy " + command +
              " --headless --scene play --autoplay --seconds 30 --data-dir '" + data.string() + "'");
    EXPECT_EQ(r.code, 0) << command << ": " << r.err;
    const std::string prefs = ReadAll(data / "prefs.txt");
    const size_t best = prefs.find("int\tmaxScore\t");
    ASSERT_NE(best, std::string::npos) << prefs;
    // The key with its tabs is 13 characters long, so the number starts there, and stoi stops at
    // the first character that is not a digit. The data folder was new, so a score above zero can
    // only come from this run.
    EXPECT_GT(std::stoi(prefs.substr(best + 13)), 0) << prefs;

    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        const Surface icon = LoadRgba(tree.share() / "icons/hicolor" / dim / "apps/munchlane.png");
        ASSERT_TRUE(icon) << dim << ": " << IMG_GetError();
        // The picture must really have the size its folder promises.
        EXPECT_EQ(icon->w, size);
        EXPECT_EQ(icon->h, size);
    }
    EXPECT_TRUE(fs::is_regular_file(tree.share() / "icons/hicolor/scalable/apps/munchlane.svg"));
    // The window icon the game itself loads.
    EXPECT_TRUE(LoadRgba(tree.assets() / "icons/munchlane-256.png"));

    // Skipping ends the test at this point, so it comes after the checks that need no tool.
    // Failures recorded above still count.
    if (!HaveTool("desktop-file-validate"))
        GTEST_SKIP() << "desktop-file-validate is not installed (desktop-file-utils)";
    const Ran valid = Shell("desktop-file-validate '" + entry.string() + "'");
    EXPECT_EQ(valid.code, 0) << valid.out << valid.err;
    EXPECT_EQ(valid.out + valid.err, "") << "warnings count too";
}

TEST(Install, MetainfoNamesThisReleaseAndValidates) {
    const Installed tree;
    ASSERT_TRUE(tree.ok()) << tree.log();
    const fs::path metainfo =
        tree.share() / "metainfo" / (engine::Application::identifier() + ".metainfo.xml");
    const std::string text = ReadAll(metainfo);
    ASSERT_FALSE(text.empty()) << metainfo;
    // The version comes from the program, so raising it without adding a release entry fails here.
    // The closing quote keeps a longer version with the same beginning from matching.
    EXPECT_NE(text.find("<release version=\"" + engine::Application::version() + "\""), std::string::npos)
        << "the metainfo has no release line for this version";
    // The id must be the file name of the desktop entry that the test above reads.
    EXPECT_NE(text.find("<launchable type=\"desktop-id\">munchlane.desktop</launchable>"), std::string::npos);
    EXPECT_NE(text.find("<screenshot type=\"default\">"), std::string::npos);

    if (!HaveTool("appstreamcli")) GTEST_SKIP() << "appstreamcli is not installed (appstream)";
    // Without network access the result does not depend on whether the links in the file can be
    // reached.
    const Ran valid = Shell("appstreamcli validate --no-net --pedantic '" + metainfo.string() + "'");
    EXPECT_EQ(valid.code, 0) << valid.out << valid.err;
}

TEST(Install, DebianPackageNeedsTheLinkedLibrariesFontsAndCertificates) {
    if (!HaveTool("dpkg-shlibdeps") || !HaveTool("dpkg-deb"))
        GTEST_SKIP() << "dpkg-shlibdeps or dpkg-deb is not installed (dpkg-dev)";
    const Installed tree;
    ASSERT_TRUE(tree.ok()) << tree.log();
    TempDir out;
    // CPack runs inside the build folder, where it finds its configuration, but writes the package
    // to a temporary folder and leaves the build tree's own packages alone.
    const Ran made = Shell("cd '" MUNCHLANE_BUILD_DIR "' && '" CPACK_COMMAND_PATH "' -G DEB -B '" +
                           out.path().string() + "'");
    ASSERT_EQ(made.code, 0) << made.out << made.err;
    fs::path deb;
    // The package is found by its extension because the end of its name depends on the
    // architecture.
    for (const auto& e : fs::directory_iterator(out.path()))
        if (e.path().extension() == ".deb") deb = e.path();
    ASSERT_FALSE(deb.empty()) << made.out;
    EXPECT_EQ(deb.filename().string().rfind("munchlane_" + engine::Application::version() + "_", 0), 0u)
        << deb;

    const Ran depends = Shell("dpkg-deb --field '" + deb.string() + "' Depends");
    ASSERT_EQ(depends.code, 0) << depends.err;
    // Fonts and certificates are opened as files at run time. They are not linked, so
    // dpkg-shlibdeps cannot discover them and the packaging has to name them itself.
    for (const char* data : {"fonts-dejavu-core", "fonts-noto-core", "fonts-noto-cjk", "ca-certificates"})
        EXPECT_NE(depends.out.find(data), std::string::npos) << data << " missing from: " << depends.out;
    // Every library the executable and the video module link, by the Debian package that ships
    // it, with the version bounds of dpkg-shlibdeps: what is read off the binaries, not a list of ours.
    const Ran owners = Shell("arch=$(gcc -print-multiarch) && for so in $(readelf -d '" +
                             tree.binary().string() + "' '" + tree.videoModule().string() +
                             "' | sed -n 's/.*Shared library: \\[\\(.*\\)\\]/\\1/p'); do "
                             "dpkg-query -S \"*/$arch/$so\" | head -n1 | cut -d: -f1; done");
    ASSERT_EQ(owners.code, 0) << owners.err;
    std::set<std::string> needed;
    std::istringstream listed(depends.out);
    // Reduces each entry to its package name: the leading space goes first, then everything from
    // the next space on, so " libc6 (>= N)" becomes "libc6". The newline in the set of stops trims
    // a last entry that has no version bound.
    for (std::string entry; std::getline(listed, entry, ',');) {
        entry.erase(0, entry.find_first_not_of(' '));
        needed.insert(entry.substr(0, entry.find_first_of(" \n")));
    }
    std::istringstream names(owners.out);
    int linked = 0;
    for (std::string pkg; std::getline(names, pkg); ++linked)
        EXPECT_TRUE(needed.count(pkg)) << pkg << " missing from: " << depends.out;
    // A library whose owner is not found prints no line, and with no lines at all the loop above
    // would check nothing. The lower bound keeps that from passing.
    EXPECT_GE(linked, 5) << owners.out << owners.err;
    // The names in needed have lost their bounds, so one bound is looked for in the raw field.
    EXPECT_NE(depends.out.find("libsdl2-2.0-0 (>= "), std::string::npos) << depends.out;

    const Ran files = Shell("dpkg-deb --contents '" + deb.string() + "'");
    ASSERT_EQ(files.code, 0) << files.err;
    for (const std::string& f : std::vector<std::string>{
             "./usr/bin/munchlane", "./usr/" MUNCHLANE_INSTALL_MODULEDIR "/munchlane-video.so",
             "./usr/share/munchlane/scenes/scenes.xml", "./usr/share/applications/munchlane.desktop",
             "./usr/share/icons/hicolor/256x256/apps/munchlane.png",
             "./usr/share/icons/hicolor/scalable/apps/munchlane.svg",
             "./usr/share/metainfo/" + engine::Application::identifier() + ".metainfo.xml"})
        EXPECT_NE(files.out.find(f + "\n"), std::string::npos) << f << " missing from the package";
}

}  // namespace
