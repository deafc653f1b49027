// Each moment is read off what the level shows, never off the bot, so a person playing is watched the same.
#include "app/MomentWatch.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/flow/Level.h"
#include "game/state/CameraBase.h"
#include "game/stations/CompleteTrigger.h"
#include "game/stations/ShopLogic.h"
#include "game/tractor/Tractor.h"
#include "game/tractor/TractorConfigurator.h"
#include "game/ui/CompleteScreen.h"
#include "game/ui/GameScreen.h"
#include "game/ui/ScreensController.h"
#include "game/world/DestructedByStepsObject.h"

namespace Tractor {

namespace {

// One tree with a single step done is enough; empty references in the list are passed over.
bool AnyStageFelled(const Level& level) {
    const std::vector<Norix::Ref<DestructedByStepsObject>>& trees = level.levelObjects.destructableTrees;
    return std::any_of(trees.begin(), trees.end(),
                       [](const auto& tree) { return tree && tree->currentStep > 0; });
}

// The order of the tests matters: the configurator is only dereferenced once it is known to be
// there, and a tractor still being set up counts as not full. With a capacity of 10, nine pieces
// are not full and ten are.
bool BodyFull(const Tractor& tractor) {
    return tractor.IsInitialized() && tractor.configurator &&
           static_cast<std::int64_t>(tractor.GetContainedResources().size()) >=
               tractor.configurator->Data().bodyCapacity;
}

}  // namespace

// The match is exact and minds the case, so "Full" gives none just as an unknown word does. A new
// moment needs an entry here as well as in kNames, Happening and Delay.
std::optional<MomentWatch::Moment> MomentWatch::Parse(std::string_view name) {
    constexpr std::pair<std::string_view, Moment> kMoments[] = {
        {"start", Moment::Start},     {"felling", Moment::Felling},     {"full", Moment::Full},
        {"selling", Moment::Selling}, {"explosion", Moment::Explosion}, {"complete", Moment::Complete}};
    for (const auto& [known, moment] : kMoments) {
        if (name == known)
            return moment;
    }
    return std::nullopt;
}

// The first sighting is latched in seenAt_ and Happening is not asked again, so a moment that
// passes during the delay still comes due. Felling first seen at 12.0 is due from the first frame
// at or after 12.2, and the answer stays true from then on.
bool MomentWatch::Due() {
    const double now = engine_.GetTime().time;
    if (seenAt_ < 0.0 && Happening())
        seenAt_ = now;
    return seenAt_ >= 0.0 && now >= seenAt_ + Delay();
}

bool MomentWatch::Happening() const {
    const auto* screens = engine_.FindFirstComponent<UI::ScreensController>();
    switch (moment_) {
        case Moment::Start:
            // A missing fader counts as clear; one still covering the screen holds the moment
            // back, so the delay runs from a visible picture.
            return screens && dynamic_cast<const UI::GameScreen*>(screens->CurrentScreen()) &&
                   (!screens->fader || screens->fader->IsClear());
        case Moment::Felling: {
            const auto* level = engine_.FindFirstComponent<Level>();
            return level && AnyStageFelled(*level);
        }
        case Moment::Full: {
            const auto* tractor = engine_.FindFirstComponent<Tractor>();
            return tractor && BodyFull(*tractor);
        }
        case Moment::Selling: {
            const auto* shop = engine_.FindFirstComponent<ShopLogic>();
            return shop && shop->HasInteraction();
        }
        case Moment::Explosion: {
            const auto* trigger = engine_.FindFirstComponent<CompleteTrigger>();
            const auto* camera = engine_.FindFirstComponent<CameraBase>();
            // Both are required: a started trigger whose camera is still, or a shake from
            // something else, does not count.
            return trigger && trigger->HasStarted() && camera && camera->IsShaking();
        }
        case Moment::Complete:
            return screens && dynamic_cast<const UI::CompleteScreen*>(screens->CurrentScreen());
    }
    // Reached only if moment_ holds none of the named values.
    return false;
}

double MomentWatch::Delay() const {
    switch (moment_) {
        case Moment::Start:
            return 0.5;
        case Moment::Felling:
            return 0.2;
        case Moment::Full:
            return 0.5;
        case Moment::Selling:
            return 0.35;
        case Moment::Explosion:
            return 0.3;
        case Moment::Complete:
            return 0.6;  // before the autoplay taps NEXT LEVEL (a second in) and the screen fades out
    }
    return 0.0;
}

}  // namespace Tractor
