/*
 * Starts the built program as a player would and checks the cases in which it must refuse: no
 * display, or a data folder that another copy holds. RunBinary waits for a run and returns its
 * exit code and error output; the test with two copies spawns the first in the background so that
 * both are alive together. The folder lock is also tested directly, with FolderLockedByOther as an
 * independent probe of the lock file.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "app/DataFolderLock.h"
#include "support/TempDir.h"

// posix_spawn takes the environment explicitly; this is the process's own, including the variables
// set below.
extern char** environ;

namespace {

struct Outcome {
    // Stays -1 when the command did not exit normally, which matches none of the expected codes.
    int code = -1;
    std::string stderrText;
};

// Runs the shipped program through the shell with the given environment changes in front.
Outcome RunBinary(const std::string& env, const std::string& args, const TempDir& dir) {
    const std::string err = dir.File("stderr.txt");
    // The time limit keeps a start that wrongly goes on running from blocking the tests: after 20
    // seconds `timeout` ends it and returns 124.
    const std::string cmd =
        env + " timeout 20 \"" + std::string(MUNCHLANE_BINARY) + "\" " + args + " >/dev/null 2>\"" + err + "\"";
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, TempDir::Read(err)};
}

bool FolderLockedByOther(const std::string& folder) {
    // The file is not created here, so a folder without a lock file counts as free.
    const int fd = open((folder + "/munchlane.lock").c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0) return false;
    // flock locks belong to the open file, not to the process. Opening the file again therefore
    // conflicts with a lock held elsewhere in this same process too, which the last test relies
    // on.
    const bool busy = flock(fd, LOCK_EX | LOCK_NB) != 0;
    // Closing also gives up the lock when the probe itself got it.
    close(fd);
    return busy;
}

// Without a display a windowed start would fall back to an unseen off-screen window and run
// forever: it says so in one line and stops.
TEST(DesktopStart, AWindowedStartWithoutADisplaySaysSoInOneLineAndFails) {
    TempDir dir;
    const Outcome o = RunBinary("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy",
                                "--scene empty --data-dir " + dir.File("data"), dir);
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.stderrText.find("no display"), std::string::npos) << o.stderrText;
    EXPECT_EQ(std::count(o.stderrText.begin(), o.stderrText.end(), '\n'), 1) << o.stderrText;

    // The same environment without a display is no obstacle to a headless run.
    const Outcome headless = RunBinary("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                                       "--headless --seconds 0.1 --scene empty --data-dir " + dir.File("data"), dir);
    EXPECT_EQ(headless.code, 0) << headless.stderrText;
}

// Two copies on one data folder would save over each other's preferences: the second one
// stops at once, and the folder is free again once the first has ended.
TEST(DesktopStart, ASecondCopyOnTheSameDataFolderSaysItIsInUseAndFails) {
    TempDir dir;
    const std::string data = dir.File("data");
    const std::string binary = MUNCHLANE_BINARY;
    // The first copy: a window on the dummy driver, for two seconds of wall time.
    std::vector<std::string> args = {binary, "--scene", "empty", "--seconds", "2", "--data-dir", data};
    // The pointers lead into the strings of `args`, which must stay unchanged until the spawn; the
    // list ends with a null pointer.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Set in this process, so both the spawned copy and the later RunBinary calls with an empty
    // `env` inherit it.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    // Descriptor 2 is the standard error stream; the first copy's messages are not part of the
    // test.
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t first = 0;
    ASSERT_EQ(posix_spawn(&first, binary.c_str(), &quiet, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&quiet);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The spawn returns before the program has got as far as its lock, so the test polls every 10
    // ms for up to ten seconds. Starting the second copy earlier could let it take the folder
    // first.
    while (!FolderLockedByOther(data) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(FolderLockedByOther(data)) << "the first copy never took the folder";

    const Outcome second = RunBinary("", "--headless --seconds 0.1 --scene empty --data-dir " + data, dir);
    EXPECT_EQ(second.code, 2);
    EXPECT_NE(second.stderrText.find("is in use by another copy of the game"), std::string::npos)
        << second.stderrText;
    EXPECT_EQ(std::count(second.stderrText.begin(), second.stderrText.end(), '\n'), 1) << second.stderrText;

    int status = 0;
    // Waits for the first copy to end, since the last run needs the folder to be free.
    ASSERT_EQ(waitpid(first, &status, 0), first);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const Outcome after = RunBinary("", "--headless --seconds 0.1 --scene empty --data-dir " + data, dir);
    EXPECT_EQ(after.code, 0) << after.stderrText;
}

TEST(DataFolderLock, OneHolderAtATimeAndFreeOnceLetGo) {
    TempDir dir;
    // None of these folders exist yet; Acquire has to create the whole path.
    const std::string folder = dir.File("made/on/the/way");
    std::string error;
    {
        app::DataFolderLock mine;
        ASSERT_EQ(mine.Acquire(folder, error), app::DataFolderLock::Result::Locked) << error;
        EXPECT_TRUE(FolderLockedByOther(folder));
        // A second lock object in the same process is turned away just like another program would
        // be.
        app::DataFolderLock other;
        EXPECT_EQ(other.Acquire(folder, error), app::DataFolderLock::Result::InUse);
    }
    // Leaving the block destroyed the holder, and that alone must free the folder.
    EXPECT_FALSE(FolderLockedByOther(folder));
    TempDir::Write(dir.File("plain"), "");
    app::DataFolderLock onAFile;
    // A plain file can't serve as the folder. That is reported as Unavailable, not InUse, with the
    // path in the message.
    EXPECT_EQ(onAFile.Acquire(dir.File("plain"), error), app::DataFolderLock::Result::Unavailable);
    EXPECT_NE(error.find("plain"), std::string::npos) << error;
}

}  // namespace
