// "Debugger.txt" as a player's machine would hold it: exactly the previous run's file (when kept), the header
// and each message, written as each message comes, from any thread, until the first pause or the quit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <thread>
#include <vector>

#include "diagnostics/LocalDateTime.h"
#include "diagnostics/LogFileText.h"
#include "engine/core/Log.h"
#include "tests/diagnostics/DebuggerFixture.h"

namespace DiagnosticsTest {
namespace {

using Norix::Log;
using Norix::LogLevel;

class DebuggerFileTest : public DebuggerFixture {};

// Runs `work` on a thread of its own; a deadlock ends the whole test program with a message, since the stuck
// thread could not be stopped.
void FinishesWithin(std::chrono::seconds limit, const std::function<void()>& work) {
    // Shared with the thread, because the detached thread may still be inside set_value when this
    // function has already returned.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([work, done] {
        work();
        done->set_value();
    }).detach();
    // The wait ends as soon as the work is done, so the limit costs time only when something is
    // stuck.
    if (finished.wait_for(limit) != std::future_status::ready) {
        std::fprintf(stderr, "deadlock: logging did not finish within %lld s\n",
                     static_cast<long long>(limit.count()));
        std::abort();
    }
}

TEST_F(DebuggerFileTest, AFirstRunHoldsTheHeaderThenEveryMessageAsItComes) {
    AddDebugger();
    EXPECT_EQ(FileText(), "<none>") << "nothing is written before the first message";
    Log::Info("Level loaded.");
    // The file is read while the session is still open, so each message must have reached the disk
    // by the time the log call returns.
    EXPECT_EQ(Placeholders(FileText()), Header() + Block("Log", "Level loaded."));
    Log::Write(LogLevel::Warning, "Low fuel.", "at Tractor.Update ()");
    Log::Error("No shop.");
    EXPECT_EQ(Placeholders(FileText()), Header() + Block("Log", "Level loaded.") +
                                            Block("Warning", "Low fuel.", "at Tractor.Update ()") +
                                            Block("Error", "No shop."));
}

// A kept file is copied in front of the new header after one extra newline; otherwise the new
// header replaces it. The old header keeps its text through Placeholders, since its build line
// does not start with the test's build id; only its message time is masked.
TEST_F(DebuggerFileTest, TheNextRunStartsFromThePreviousFileOnlyWhenItIsKept) {
    const std::string previous =
        "\nTractorTolvane manual 1.4.1v\nold build\n\n12/17/2026 17:57:25 Log\nBye.\n\n";
    for (const bool keep : {true, false}) {
        // Ends the session of the pass before, so that the next message starts a new file from the
        // previous text instead of adding to the open one.
        General::DebuggerComponent::EndSession();
        WriteFile(previous);
        AddDebugger(keep);
        Log::Info("Hello.");
        const std::string kept = keep ? "\n" + Placeholders(previous) : std::string();
        EXPECT_EQ(Placeholders(FileText()), kept + Header() + Block("Log", "Hello.")) << "keep " << keep;
    }
}

TEST_F(DebuggerFileTest, TwoComponentsGiveOneHeaderAndOneCopyOfEachMessage) {
    AddDebugger();
    AddDebugger();
    // Lets both components live through their first frame, so a second header or listener from
    // either would show in the file.
    StepFrames(1);
    Log::Info("Once.");
    EXPECT_EQ(Placeholders(FileText()), Header() + Block("Log", "Once."));
}

// A pause silences the file only once the debugger has lived through a frame, while a quit does so
// at any time. A resume alone changes nothing.
TEST_F(DebuggerFileTest, TheFileHearsNothingAfterTheFirstPauseOrTheQuit) {
    struct Case {
        const char* name;
        bool firstFrameDone;
        std::function<void(Norix::Engine&)> end;
        bool silenced;
    };
    const Case cases[] = {
        {"pause after the first frame", true, [](Norix::Engine& e) { e.ApplicationPause(true); }, true},
        {"pause before the first frame", false, [](Norix::Engine& e) { e.ApplicationPause(true); }, false},
        {"resume alone", true, [](Norix::Engine& e) { e.ApplicationPause(false); }, false},
        {"quit", false, [](Norix::Engine& e) { e.ApplicationQuit(); }, true},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh session and no file, or the text of the case before would be
        // part of what is compared.
        General::DebuggerComponent::EndSession();
        std::filesystem::remove(FilePath());
        General::DebuggerComponent& debugger = AddDebugger();
        if (c.firstFrameDone)
            StepFrames(1);
        Log::Info("Before.");
        c.end(GetEngine());
        // A resume after the end must not make the file listen again, so "After." is logged only
        // once the game is running.
        GetEngine().ApplicationPause(false);
        Log::Info("After.");
        const std::string expected =
            Header() + Block("Log", "Before.") + (c.silenced ? "" : Block("Log", "After."));
        EXPECT_EQ(Placeholders(FileText()), expected) << c.name;
        // Removed so that the next case's pause meets only its own debugger: one left over that
        // has had its first frame could end the session in the case that expects no silence.
        Norix::Destroy(&debugger.GetSceneObject());
    }
}

// The order between threads is left open. Each of the 200 blocks must be found whole, and the
// total length must equal their sum plus the header, which rules out duplicates and stray pieces.
TEST_F(DebuggerFileTest, MessagesFromOtherThreadsArriveWhole) {
    AddDebugger();
    constexpr int kThreads = 4;
    constexpr int kMessages = 50;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int m = 0; m < kMessages; ++m)
                Log::Info("worker " + std::to_string(t) + " message " + std::to_string(m));
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    const std::string text = Placeholders(FileText());
    std::size_t expectedSize = Header().size();
    for (int t = 0; t < kThreads; ++t) {
        for (int m = 0; m < kMessages; ++m) {
            // The newline after the message keeps "message 1" from matching inside "message 10".
            const std::string block =
                Block("Log", "worker " + std::to_string(t) + " message " + std::to_string(m));
            EXPECT_NE(text.find(block), std::string::npos) << block;
            expectedSize += block.size();
        }
    }
    EXPECT_TRUE(text.starts_with(Header()));
    EXPECT_EQ(text.size(), expectedSize) << "nothing else, nothing torn";
}

TEST_F(DebuggerFileTest, AListenerThatLogsFromInsideTheThreadedEventDoesNotDeadlock) {
    AddDebugger();
    // Answers only to "Outer.", so its own message does not set it off again and the nesting stops
    // at one level.
    const int echo = Log::AddThreadedListener([](const Norix::LogEntry& entry) {
        if (entry.message == "Outer.")
            Log::Warning("Inner.");
    });
    // The message is logged once from the helper's thread and once from a thread started by it, so
    // the pair is expected twice in the file.
    FinishesWithin(std::chrono::seconds(10), [] { Log::Info("Outer."); });
    FinishesWithin(std::chrono::seconds(10), [] {
        std::thread worker([] { Log::Info("Outer."); });
        worker.join();
    });
    Log::RemoveListener(echo);
    const std::string pair = Block("Log", "Outer.") + Block("Warning", "Inner.");
    EXPECT_EQ(Placeholders(FileText()), Header() + pair + pair);
    EXPECT_EQ(Logs().Count(LogLevel::Warning, "Inner."), 2u) << "every listener hears the inner message";
}

// A folder at the path makes opening the file fail. "First." must then wait in memory and be
// written, after the header and before "Second.", by the next message that finds the path free. A
// log call about the failure would come back to the same handler, so the single entry is "First."
// itself.
TEST_F(DebuggerFileTest, AFileThatCannotBeWrittenKeepsItsMessagesForLaterWithoutLoggingAboutIt) {
    AddDebugger();
    std::filesystem::create_directory(FilePath());  // a folder in the file's place
    Log::Info("First.");
    EXPECT_TRUE(std::filesystem::is_directory(FilePath()));
    EXPECT_EQ(Logs().Entries().size(), 1u) << "the handler never logs";
    std::filesystem::remove(FilePath());
    Log::Info("Second.");
    EXPECT_EQ(Placeholders(FileText()), Header() + Block("Log", "First.") + Block("Log", "Second."));
}

TEST_F(DebuggerFileTest, APreviousFileIsKeptToItsNewestMebibyteCutAtAMessage) {
    std::string previous = "\nTractorTolvane manual 1.4.1v\nold build\n";
    // Grows the old file to one and a half times the limit, so that a cut is certain.
    for (int m = 0; previous.size() < 3 * General::LogFileText::kOldVersionLimit / 2; ++m)
        previous += "\n12/17/2026 17:57:25 Log\nmessage " + std::to_string(m) + "\n\n";
    WriteFile(previous);
    AddDebugger();
    Log::Info("Now.");
    const std::string text = FileText();
    const std::string tail = Header() + Block("Log", "Now.");
    EXPECT_TRUE(Placeholders(text).ends_with(tail));
    // The old header says 1.4.1, so this search finds only the new one.
    const std::size_t headerAt = text.find("\nTractorTolvane manual 1.4.2v");
    ASSERT_NE(headerAt, std::string::npos);
    // Skips the newline put before the kept text and stops at the one that opens the header,
    // leaving just what was kept.
    const std::string old = text.substr(1, headerAt - 1);
    EXPECT_LE(old.size(), General::LogFileText::kOldVersionLimit);
    // A block is 35 characters plus its number's digits, about 40 here. Moving the cut forward to
    // the next whole message therefore loses less than 64.
    EXPECT_GT(old.size(), General::LogFileText::kOldVersionLimit - 64);
    EXPECT_TRUE(old.starts_with("12/17/2026 17:57:25 Log\nmessage ")) << old.substr(0, 40);
    EXPECT_TRUE(previous.ends_with(old));
}

// The message is 37 characters long. With two of them and a limit of 40, the newest 40 start at
// the final "d" of the first, so the cut moves on to the second message's time and drops the
// newline before it. Text that fits is returned whole, header included; if no message starts
// within the limit, nothing is kept rather than a torn piece.
TEST(LogFileText, KeepsTheNewestPartFromAMessageLine) {
    const std::string message = "\n12/17/2026 17:57:25 Warning\nwarned\n\n";
    struct Case {
        const char* name;
        std::string text;
        std::size_t limit;
        std::string kept;
    };
    const Case cases[] = {
        {"fits", "header" + message, 100, "header" + message},
        {"cut before the second message", message + message, message.size() + 3, message.substr(1)},
        {"a line like a time but no level", "\n12/17/2026 17:57:25 Loud\nx\n" + message, message.size(),
         message.substr(1)},
        {"no message within the limit", message + std::string(200, 'x'), 100, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(General::LogFileText::KeepNewest(c.text, c.limit, " "), c.kept) << c.name;
}

// Sets an environment variable for one test and gives the old value back.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        // Copied into a string, because setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value, 1);
        // The C library holds the time zone apart from the environment; this makes it read TZ
        // again.
        tzset();
    }
    ~ScopedEnvironment() {
        if (old_.empty())
            unsetenv(name_);
        else
            setenv(name_, old_.c_str(), 1);
        tzset();
    }

private:
    // Only the pointer is held, so the name must outlive the object, as a string literal does.
    const char* name_;
    std::string old_;
};

TEST(LocalDateTime, WritesTheInvariantFormOnA24HourClock) {
    const ScopedEnvironment utc("TZ", "UTC");
    EXPECT_EQ(General::LocalDateTime::Invariant(0), "01/01/1970 00:00:00");
    // 1797530245 seconds are 20804 days and 64645 seconds: 17 hours, 57 minutes and 25 seconds
    // into 17 December 2026. An afternoon hour tells a 24-hour clock from a 12-hour one.
    EXPECT_EQ(General::LocalDateTime::Invariant(1797530245), "12/17/2026 17:57:25");
}

TEST(LocalDateTime, FallsBackToTheCLocaleWhenTheRegionalOneIsNotInstalled) {
    const ScopedEnvironment utc("TZ", "UTC");
    // LC_ALL outranks the other locale variables, so the machine's own language cannot affect the
    // result. The C locale's two-digit year shows that the fallback was used and not the invariant
    // form.
    const ScopedEnvironment missing("LC_ALL", "xx_XX.UTF-8");
    EXPECT_EQ(General::LocalDateTime::Regional(1797530245), "12/17/26 17:57:25");
}

}  // namespace
}  // namespace DiagnosticsTest
