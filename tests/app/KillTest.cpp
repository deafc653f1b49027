// The real game killed with SIGKILL, as a phone kills an app: at random moments of play, and at every system
// call its saving makes (strace injects the kill at the call), each time restarted from what it left. After
// every kill the data folder must hold progress the game can go on from (SaveChain says what is checked).
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <regex>

#include "engine/core/FileSystem.h"
#include "tests/app/AppFixture.h"
#include "tests/app/SaveChain.h"
#include "tests/support/ChildProcess.h"

namespace AppTest {
namespace {

using NorixTest::ChildProcess;

// Every how many-th call of each kind a kill is injected at.
#ifdef TRACTOR_KILL_POINT_STRIDE
constexpr int kKillPointStride = TRACTOR_KILL_POINT_STRIDE;
#else
constexpr int kKillPointStride = 1;
#endif

// The system calls a save is made of, and the files they touch.
const std::vector<std::string> kSaveCalls = {"unlink",    "openat", "write", "fsync",
                                             "fdatasync", "rename", "close"};
const std::vector<std::string> kSaveFiles = {"norixconfig.slsy", "norixconfig.slsy.tmp",
                                             "tdconfig.slsy",    "tdconfig.slsy.tmp",
                                             "Analytics.jsonl",  "Analytics.jsonl.1"};

class KillTest : public AppFixture {
protected:
    // The windowless autoplay over `folder` with seed `seed`, paused (and so saved) every `pauseFrames`
    // frames.
    static std::vector<std::string> Game(const std::filesystem::path& folder, int levels, int seed,
                                         int pauseFrames) {
        std::vector<std::string> command = {TRACTOR_EXECUTABLE,     "--headless", "--autoplay",    "--levels",
                                            std::to_string(levels), "--data-dir", folder.string(), "--seed",
                                            std::to_string(seed)};
        for (int frame = pauseFrames; frame < 60000; frame += pauseFrames) {
            command.push_back("--pause-at");
            command.push_back(std::to_string(frame));
        }
        return command;
    }

    // `game` under strace, killed at the `nth` call of `call` that touches a save file (or traced only, with
    // `nth` 0, writing the calls to `trace`).
    static std::vector<std::string> Traced(const std::vector<std::string>& game,
                                           const std::filesystem::path& folder, const std::string& call,
                                           int nth, const std::filesystem::path& trace) {
        // Not --seccomp-bpf: with it this strace counts the calls for `when` differently from its trace.
        std::vector<std::string> command = {"strace", "-f", "-qq", "-o", trace.string()};
        // LeakSanitizer cannot run under ptrace; the runs without strace look for leaks.
        const char* sanitizer = std::getenv("ASAN_OPTIONS");
        command.push_back("-E");
        command.push_back(std::string("ASAN_OPTIONS=") + (sanitizer ? std::string(sanitizer) + ":" : "") +
                          "detect_leaks=0");
        std::string calls;
        for (const std::string& name : kSaveCalls)
            calls += (calls.empty() ? "" : ",") + name;
        command.push_back("-e");
        command.push_back("trace=" + calls);
        for (const std::string& file : kSaveFiles) {
            command.push_back("-P");
            command.push_back((folder / file).string());
        }
        command.push_back("-P");
        command.push_back(folder.string());  // the folder's own flush after a rename
        if (nth > 0) {
            command.push_back("-e");
            command.push_back("inject=" + call + ":signal=KILL:when=" + std::to_string(nth));
        }
        command.insert(command.end(), game.begin(), game.end());
        return command;
    }

    // How many times each save call was made in `trace`.
    static std::map<std::string, int> CountCalls(const std::filesystem::path& trace) {
        std::map<std::string, int> counts;
        const std::string text = Norix::FileSystem::ReadText(trace.string());
        for (const std::string& call : kSaveCalls) {
            for (std::size_t at = text.find(" " + call + "("); at != std::string::npos;
                 at = text.find(" " + call + "(", at + 1))
                ++counts[call];
        }
        return counts;
    }
};

TEST_F(KillTest, KilledAtRandomMomentsOfPlayItAlwaysGoesOnFromWhereItWasSaved) {
    constexpr int kKills = 40;
    std::mt19937 random(20260501);
    // A level takes the windowless game a tenth of a second or less.
    std::uniform_real_distribution<double> inPlay(0.01, 0.05);
    std::uniform_real_distribution<double> afterALevel(0.0, 0.03);
    SaveChain chain(DataDir());
    int killed = 0;
    for (int stop = 0; stop < kKills; ++stop) {
        // Most runs are killed in the level they start with; every fourth soon after it has completed one,
        // around the next one's start, so the game gets on however slow the machine.
        const bool levelEnd = stop % 4 == 3;
        const double after = levelEnd ? afterALevel(random) : inPlay(random);
        const std::string from = levelEnd ? "completed in" : "seed ";
        const auto result =
            ChildProcess::RunUntil(Game(DataDir(), 2, stop, 1500), from, SIGKILL, after, 60.0, 0.001);
        ASSERT_TRUE(result.started);
        killed += result.exitCode == -1;
        EXPECT_TRUE(result.exitCode == -1 || result.exitCode == 0) << result.output;
        chain.Check("kill " + std::to_string(stop) + " " + std::to_string(after) + " s after \"" + from +
                    "\"");
    }
    EXPECT_GE(killed, kKills / 2) << "most runs should have been killed in play";
    EXPECT_GT(chain.Level(), 3) << "the game went on from kill to kill";
    EXPECT_GT(chain.SameLevelComparisons(), kKills / 4) << "kills should often find a level saved in play";
    std::printf("random kills: %d of %d runs killed, %d compared within a level; level %d reached\n", killed,
                kKills, chain.SameLevelComparisons(), chain.Level());
}

TEST_F(KillTest, KilledAtEverySystemCallOfItsSavesItLeavesProgressItCanGoOnFrom) {
    if (!ChildProcess::Available("strace"))
        FAIL() << "strace is needed (tools/deps.sh installs it)";
    // Where every kill starts from: level 1 played to its end. Level 2 is then played and paused three times,
    // so the calls are those of pause saves, of the end of a level and of the analytics around it.
    const std::filesystem::path base = DataDir() / "base";
    ASSERT_EQ(ChildProcess::Run(Game(base, 1, 1, 60000)).exitCode, 0);
    const std::vector<std::string> game = Game(DataDir() / "run", 1, 2, 3000);
    std::filesystem::copy(base, DataDir() / "run");
    const auto reference = ChildProcess::Run(Traced(game, DataDir() / "run", "", 0, DataDir() / "trace"));
    ASSERT_EQ(reference.exitCode, 0) << "strace cannot follow the game here:\n" << reference.output;
    const std::map<std::string, int> calls = CountCalls(DataDir() / "trace");
    ASSERT_GT(calls.at("rename"), 0) << "the trace saw no save";

    int killPoints = 0;
    int killed = 0;
    for (const auto& [call, count] : calls) {
        for (int nth = 1; nth <= count; nth += kKillPointStride) {
            const std::filesystem::path run = DataDir() / "run";
            std::filesystem::remove_all(run);
            std::filesystem::copy(base, run);
            SaveChain chain(run);
            chain.Check("the start");
            const auto result = ChildProcess::Run(Traced(game, run, call, nth, DataDir() / "trace"));
            ASSERT_TRUE(result.started);
            ++killPoints;
            // The file writer drops a replacement that a newer one overtakes before it starts, so a run may
            // make a few calls fewer than the traced one and end before the last points.
            if (result.exitCode == 0)
                continue;
            ++killed;
            chain.Check("a kill at " + call + " " + std::to_string(nth));
        }
    }
    EXPECT_GE(killed * 10, killPoints * 8) << "most kill points must be reached";
    std::printf("system call kills: %d of %d kill points reached\n", killed, killPoints);
}

}  // namespace
}  // namespace AppTest
