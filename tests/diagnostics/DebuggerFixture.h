// A headless engine with a known application identity and a fresh log session, and the log file's text with
// its times replaced by placeholders, so tests compare whole files.
#pragma once

#include <string>

#include "diagnostics/DebuggerComponent.h"
#include "tests/support/EngineFixture.h"

namespace DiagnosticsTest {

class DebuggerFixture : public NorixTest::EngineFixture {
protected:
    static constexpr const char* kBuildGuid = "0123456789abcdef0123456789abcdef";

    void SetUp() override;
    void TearDown() override;

    // A new object carrying a DebuggerComponent; it sets the log up when this is the session's first.
    General::DebuggerComponent& AddDebugger(bool keepOldVersion = true);
    std::string FilePath() const;
    // The file's text, or "<none>" when there is no file.
    std::string FileText() const;
    void WriteFile(const std::string& text) const;

    // `text` with every "MM/dd/yyyy HH:mm:ss" as "<time>" and the header's regional date as "<date>".
    static std::string Placeholders(const std::string& text);
    // The header as Placeholders shows it: a line break, then the test's identity.
    static std::string Header();
    // One message as Placeholders shows it.
    static std::string Block(const char* level, const std::string& message,
                             const std::string& stackTrace = {});

private:
    std::string product_, company_, version_, installer_, guid_;
};

}  // namespace DiagnosticsTest
