// The game executable: a window when a display can be opened, otherwise the windowless run.
#include <string>
#include <vector>

#include "app/GameLauncher.h"

int main(int argc, char** argv) {
    return Tractor::GameLauncher(std::vector<std::string>(argv + 1, argv + argc)).Run();
}
