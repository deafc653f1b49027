// Neutral defaults until the application names itself; the build passes its version and identifier in as
// compile definitions.
#include "engine/core/ApplicationInfo.h"

namespace Norix {

namespace {

// Keeps one process-wide set of identity strings that the static getters and setters share through
// Current, so a value set anywhere is what later reads return.
struct Values {
    std::string productName = "Application";
    std::string companyName = "Norix";
    std::string version = NORIX_VERSION;
    std::string installerName = "manual";
    std::string buildGuid = NORIX_BUILD_GUID;
};

// The set is built on the first call, so code running during static initialisation also finds the
// defaults in place. Getters hand out references into it: a caller that must keep an old value
// across a setter has to copy it.
Values& Current() {
    static Values values;
    return values;
}

}  // namespace

const std::string& ApplicationInfo::ProductName() {
    return Current().productName;
}
void ApplicationInfo::SetProductName(std::string name) {
    Current().productName = std::move(name);
}

const std::string& ApplicationInfo::CompanyName() {
    return Current().companyName;
}
void ApplicationInfo::SetCompanyName(std::string name) {
    Current().companyName = std::move(name);
}

const std::string& ApplicationInfo::Version() {
    return Current().version;
}
void ApplicationInfo::SetVersion(std::string version) {
    Current().version = std::move(version);
}

const std::string& ApplicationInfo::InstallerName() {
    return Current().installerName;
}
void ApplicationInfo::SetInstallerName(std::string name) {
    Current().installerName = std::move(name);
}

const std::string& ApplicationInfo::BuildGuid() {
    return Current().buildGuid;
}
void ApplicationInfo::SetBuildGuid(std::string guid) {
    Current().buildGuid = std::move(guid);
}

const std::string& ApplicationInfo::EngineVersion() {
    // Built from the compile definition and not from Values, so SetVersion leaves it unchanged.
    static const std::string version = std::string("Norix ") + NORIX_VERSION;
    return version;
}

}  // namespace Norix
