// The identity is set for the test and given back afterwards; the session ends on both sides of a test.
#include "tests/diagnostics/DebuggerFixture.h"

#include <cctype>
#include <fstream>
#include <iterator>

#include "engine/core/ApplicationInfo.h"
#include "engine/core/SceneObject.h"

namespace DiagnosticsTest {

using Norix::ApplicationInfo;

void DebuggerFixture::SetUp() {
    EngineFixture::SetUp();
    // The session is static and outlives a component, so one left open by an earlier test would go
    // on into this one.
    General::DebuggerComponent::EndSession();
    // The old identity must be read before the setters below replace it; ApplicationInfo is shared
    // by the whole test program.
    product_ = ApplicationInfo::ProductName();
    company_ = ApplicationInfo::CompanyName();
    version_ = ApplicationInfo::Version();
    installer_ = ApplicationInfo::InstallerName();
    guid_ = ApplicationInfo::BuildGuid();
    ApplicationInfo::SetProductName("Tractor");
    ApplicationInfo::SetCompanyName("Tolvane");
    ApplicationInfo::SetVersion("1.4.2");
    ApplicationInfo::SetInstallerName("manual");
    ApplicationInfo::SetBuildGuid(kBuildGuid);
}

void DebuggerFixture::TearDown() {
    // Ended first, while the test's identity and engine are still in place, so nothing more is
    // written to the file under the restored names.
    General::DebuggerComponent::EndSession();
    ApplicationInfo::SetProductName(product_);
    ApplicationInfo::SetCompanyName(company_);
    ApplicationInfo::SetVersion(version_);
    ApplicationInfo::SetInstallerName(installer_);
    ApplicationInfo::SetBuildGuid(guid_);
    EngineFixture::TearDown();
}

General::DebuggerComponent& DebuggerFixture::AddDebugger(bool keepOldVersion) {
    Norix::SceneObject& object = CreateObject("Debugger");
    // Added inactive so the field is set before Awake runs, as the scene loader does.
    object.SetActive(false);
    auto* debugger = object.AddComponent<General::DebuggerComponent>();
    debugger->keepOldVersion = keepOldVersion;
    object.SetActive(true);
    return *debugger;
}

std::string DebuggerFixture::FilePath() const {
    return (DataDir() / General::DebuggerComponent::kFileName).string();
}

std::string DebuggerFixture::FileText() const {
    std::ifstream file(FilePath(), std::ios::binary);
    // A missing file gets a text of its own, so a test can tell it from an empty one.
    if (!file)
        return "<none>";
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void DebuggerFixture::WriteFile(const std::string& text) const {
    // The temporary stream is closed at the end of the statement, so the text is on disk on
    // return. An existing file is replaced.
    std::ofstream(FilePath(), std::ios::binary) << text;
}

namespace {

// Whether `text` at `at` reads "MM/dd/yyyy HH:mm:ss" ('9' in the pattern is any digit).
bool TimeAt(const std::string& text, std::size_t at) {
    constexpr std::string_view kPattern = "99/99/9999 99:99:99";
    // The subtraction is unsigned, so `at` must not be past the end; the caller's loop sees to
    // that.
    if (text.size() - at < kPattern.size())
        return false;
    for (std::size_t i = 0; i < kPattern.size(); ++i) {
        // The cast matters for bytes above 127, since isdigit is undefined for negative values.
        const char c = text[at + i];
        if (kPattern[i] == '9' ? !std::isdigit(static_cast<unsigned char>(c)) : c != kPattern[i])
            return false;
    }
    return true;
}

}  // namespace

// Makes a file comparable with Header and Block by walking through it once, masking what changes
// from run to run and copying the rest character by character. Text that is neither a build line
// nor a time stays as it is, so stray or torn output still shows up.
std::string DebuggerFixture::Placeholders(const std::string& text) {
    const std::string dateLine = std::string(kBuildGuid) + " " + ApplicationInfo::EngineVersion() + " ";
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        if (text.compare(at, dateLine.size(), dateLine) == 0) {
            out += dateLine + "<date>";
            // The date's form depends on the machine's locale, so the rest of the line is dropped
            // whatever its length. The newline itself is left for the next pass to copy; without
            // one, the walk ends.
            at = std::min(text.find('\n', at), text.size());
        } else if (TimeAt(text, at)) {
            out += "<time>";
            // The length of the pattern in TimeAt.
            at += 19;
        } else {
            out += text[at++];
        }
    }
    return out;
}

// Built from the values SetUp gives the identity, so it holds only during a test of this fixture.
// The product and company names stand together without a space.
std::string DebuggerFixture::Header() {
    return "\nTractorTolvane manual 1.4.2v\n" + std::string(kBuildGuid) + " " +
           ApplicationInfo::EngineVersion() + " <date>\n";
}

std::string DebuggerFixture::Block(const char* level, const std::string& message,
                                   const std::string& stackTrace) {
    // Without a stack trace its line is still there but empty, so "Hello." gives a newline,
    // "<time> Log", "Hello." and a blank line.
    return "\n<time> " + std::string(level) + "\n" + message + "\n" + stackTrace + "\n";
}

}  // namespace DiagnosticsTest
