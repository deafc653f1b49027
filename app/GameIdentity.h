// Who the game says it is: the product and company that name its persistent data folder, its window and its
// log file's header. Applied at start-up, before anything reads them.
#pragma once

namespace Tractor {

class GameIdentity {
public:
    static constexpr const char* kProductName = "Tractor";
    // With the product, it names the data folder where players' saves are: keep it.
    static constexpr const char* kCompanyName = "Tolvane";

    static void Apply();
};

}  // namespace Tractor
