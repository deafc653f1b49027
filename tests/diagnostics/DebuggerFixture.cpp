// The identity is set for the test and given back afterwards; the session ends on both sides of a test.
#include "tests/diagnostics/DebuggerFixture.h"

#include <fstream>
#include <iterator>
#include <regex>

#include "engine/core/ApplicationInfo.h"
#include "engine/core/SceneObject.h"

namespace DiagnosticsTest {

using Norix::ApplicationInfo;

void DebuggerFixture::SetUp() {
    EngineFixture::SetUp();
    General::DebuggerComponent::EndSession();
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
    if (!file)
        return "<none>";
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void DebuggerFixture::WriteFile(const std::string& text) const {
    std::ofstream(FilePath(), std::ios::binary) << text;
}

std::string DebuggerFixture::Placeholders(const std::string& text) {
    static const std::regex time(R"(\d\d/\d\d/\d\d\d\d \d\d:\d\d:\d\d)");
    static const std::regex date("(" + std::string(kBuildGuid) + " Norix [^ \n]+ )[^\n]+");
    return std::regex_replace(std::regex_replace(text, time, "<time>"), date, "$1<date>");
}

std::string DebuggerFixture::Header() {
    return "\nTractorTolvane manual 1.4.2v\n" + std::string(kBuildGuid) + " " +
           ApplicationInfo::EngineVersion() + " <date>\n";
}

std::string DebuggerFixture::Block(const char* level, const std::string& message, const std::string& stackTrace) {
    return "\n<time> " + std::string(level) + "\n" + message + "\n" + stackTrace + "\n";
}

}  // namespace DiagnosticsTest
