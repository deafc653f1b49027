// The game's page script: main sets the game up and returns; the browser's animation frames drive it.
#include "app/WebGame.h"
#include "engine/platform/web/WebPage.h"

int main() {
    static Tractor::WebGame game;
    return game.Start(Norix::WebPage::Search());
}
