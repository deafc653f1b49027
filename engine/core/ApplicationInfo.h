// What the application says about itself: product, company, version, installer and build identifier.
// The application sets them once at start-up, before anything reads them (the persistent data folder and the
// window title are named after them); until then they are neutral ("Application" by "Norix").
#pragma once

#include <string>

namespace Norix {

class ApplicationInfo {
public:
    // The product's name; with the company it names the persistent data folder.
    static const std::string& ProductName();
    static void SetProductName(std::string name);

    static const std::string& CompanyName();
    static void SetCompanyName(std::string name);

    // The application's version text ("0.1.0").
    static const std::string& Version();
    static void SetVersion(std::string version);

    // The name of the store or installer that installed the application; "manual" when none did.
    static const std::string& InstallerName();
    static void SetInstallerName(std::string name);

    // An identifier unique to this build (hexadecimal, made when the build is configured).
    static const std::string& BuildGuid();
    static void SetBuildGuid(std::string guid);

    // The engine layer's name and version ("Norix 0.1.0").
    static const std::string& EngineVersion();
};

}  // namespace Norix
