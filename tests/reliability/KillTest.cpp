// Saving survives being killed at any moment: a child process saves in a loop and is killed
// at random points; every file read back is whole and the best score never goes back.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/platform/PlayerPrefs.h"
#include "support/TempDir.h"

extern char** environ;

namespace {

constexpr const char* kChildFile = "MUNCHLANE_SAVE_LOOP_FILE";
constexpr const char* kChildPipe = "MUNCHLANE_SAVE_LOOP_PIPE";

// The child: raises the best score and saves, forever, telling the parent after each save.
[[noreturn]] void SaveLoop(const char* file, int pipeFd) {
    engine::Debug::SetEcho(false);
    engine::PlayerPrefs::Open(file);
    int best = engine::PlayerPrefs::GetInt("maxScore", 0);
    while (true) {
        ++best;
        engine::PlayerPrefs::SetInt("maxScore", best);
        // A string whose length changes, so that files of different sizes replace each other.
        engine::PlayerPrefs::SetString("padding", std::string(static_cast<size_t>(best % 997), 'x'));
        engine::PlayerPrefs::Save();
        const char tick = 1;
        if (::write(pipeFd, &tick, 1) < 0) std::_Exit(1);
    }
}

// Started as the child, the test program saves before main and never reaches the tests.
[[maybe_unused]] const bool kIsChild = [] {
    const char* file = std::getenv(kChildFile);
    const char* pipe = std::getenv(kChildPipe);
    if (file && pipe) SaveLoop(file, std::atoi(pipe));
    return false;
}();

pid_t StartChild(const std::string& file, int pipeFd) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kChildFile) + "=" + file);
    env.push_back(std::string(kChildPipe) + "=" + std::to_string(pipeFd));
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    char* argv[] = {self.data(), nullptr};
    pid_t pid = 0;
    if (::posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return -1;
    return pid;
}

TEST(KillDuringSave, LeavesAWholeFileAndNeverLowersTheBest) {
    TempDir dir;
    const std::string file = dir.File("prefs.txt");
    std::mt19937 random(20261226);  // fixed: the same kill points every run
    std::uniform_int_distribution<int> savesBeforeKill(0, 40), extraMicros(0, 3000);
    int lastBest = 0;
    constexpr int kKills = 40;
    for (int kill = 0; kill < kKills; ++kill) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = StartChild(file, fds[1]);
        ::close(fds[1]);
        ASSERT_GT(child, 0);
        // Let it save a random number of times, then kill it a random moment later, which
        // lands anywhere inside a save.
        char tick = 0;
        const int saves = savesBeforeKill(random);
        for (int i = 0; i <= saves; ++i) ASSERT_EQ(::read(fds[0], &tick, 1), 1) << "the child saves";
        std::this_thread::sleep_for(std::chrono::microseconds(extraMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(fds[0]);

        const std::string text = TempDir::Read(file);
        auto parsed = engine::PlayerPrefs::Parse(text, file);
        ASSERT_TRUE(parsed) << "kill " << kill << ": " << parsed.error().text();
        ASSERT_TRUE(parsed.skipped().empty()) << "kill " << kill << ": " << parsed.skipped().front().text();
        engine::PlayerPrefs::Values& values = *parsed;
        ASSERT_TRUE(values.count("maxScore"));
        const int best = std::get<int>(values["maxScore"]);
        EXPECT_GE(best, lastBest) << "kill " << kill;
        EXPECT_EQ(std::get<std::string>(values["padding"]).size(), static_cast<size_t>(best % 997))
            << "kill " << kill;
        lastBest = best;
    }
    EXPECT_GE(lastBest, kKills) << "every child saved at least once";
    EXPECT_FALSE(std::filesystem::exists(file + ".damaged"));
}

}  // namespace
