// The flashes are sequences linked to the HUD, so destroying it mid-flash stops them before they touch a
// destroyed image; their value tweens reach the image through a handle that reads null once it is gone.
#include "game/ui/GameScreen.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"
#include "game/ui/ImageTweens.h"

namespace Tractor::UI {

// May be called again: the old connections are dropped before new ones are made, so a second call
// does not make each handler run twice. The shared pointer keeps the hub alive for as long as the
// HUD holds it.
void GameScreen::Init(std::shared_ptr<StateMachine> hub) {
    stateMachine = std::move(hub);
    connections.clear();
    // Bound before any connection is made, and also without a hub, so the first total announced
    // finds the counter ready.
    coinsCounter.Bind(coinsText, GetSceneObject(), coinsCountSeconds);
    if (!stateMachine)
        return;
    connections.push_back(
        stateMachine->CoinsNumberChangedCallback.Connect(this, &GameScreen::ChangeCoinsNumber));
    connections.push_back(
        stateMachine->ContainedResourceNumberChangedCallback.Connect(this, &GameScreen::ChangeBodyResources));
    connections.push_back(
        stateMachine->BodyCapacityChangedCallback.Connect(this, &GameScreen::ChangeBodyCapacity));
    connections.push_back(
        stateMachine->LevelProgressChangedCallback.Connect(this, &GameScreen::ChangeLevelProgress));
    connections.push_back(
        stateMachine->NewLevelUnlockedCallback.Connect(this, &GameScreen::NewLevelUnlockedIndicator));
    connections.push_back(stateMachine->CoinsEarnCallback.Connect(this, &GameScreen::HandleCoinsEarned));
}

void GameScreen::SetCoinsSource(Norix::Ref<Norix::Transform> source) {
    coinsSource = std::move(source);
}

void GameScreen::ShowLevelNumber(int levelIndex) {
    if (levelText)
        levelText->SetText("LEVEL " + std::to_string(levelIndex));
}

// The sum is kept in 64 bits and capped here: 3000000000 is returned as 2147483647. It needs no
// lower cap because HandleCoinsEarned adds only positive amounts.
int GameScreen::CoinsEarned() const {
    return static_cast<int>(std::min<std::int64_t>(coinsEarned, std::numeric_limits<std::int32_t>::max()));
}

void GameScreen::OnDisable() {
    connections.clear();
}

void GameScreen::ChangeCoinsNumber(int number) {
    coinsCounter.CountTo(number);
}

void GameScreen::ChangeLevelProgress(float progress) {
    if (levelProgressFill)
        levelProgressFill->SetFillAmount(progress);
}

void GameScreen::ChangeBodyResources(int number) {
    currentResourcesAmount = number;
    UpdateCapacityProgress();
}

void GameScreen::ChangeBodyCapacity(int capacity) {
    cacheCapacity = capacity;
    UpdateCapacityProgress();
}

// Count and capacity arrive in separate events, so each is stored and the text, bar, flash and
// badge are redone from the pair: 5 with capacity 10 gives "5/10" and a ratio of 0.5.
void GameScreen::UpdateCapacityProgress() {
    if (capacityText)
        capacityText->SetText(std::to_string(currentResourcesAmount) + "/" + std::to_string(cacheCapacity));
    // n/0 is an unbounded ratio and counts as full; 0/0 is no ratio (NaN), an empty bar that is not full.
    const float ratio = static_cast<float>(currentResourcesAmount) / static_cast<float>(cacheCapacity);
    if (capacityProgressFill)
        capacityProgressFill->SetFillAmount(ratio);
    CheckFullCapacity(ratio);
    ShowFullBadge(ratio >= 1.0f);
}

// The running pulse doubles as the record of whether the badge is shown: it loops without end, so
// it stays active until it is killed, and repeated calls with the same state return early instead
// of restarting it.
void GameScreen::ShowFullBadge(bool full) {
    if (!fullBadge || full == fullBadgePulse.IsActive())
        return;
    Norix::SceneObject& badge = fullBadge->GetSceneObject();
    Norix::Transform& transform = badge.GetTransform();
    fullBadgePulse.Kill(false);
    fullBadgePulse = Norix::Tween();
    // A pulse stopped mid-swell leaves the scale somewhere between 1 and 1.15; the next one must
    // start from 1.
    transform.SetLocalScale(Norix::Vec3(1.0f));
    badge.SetActive(full);
    if (!full)
        return;
    fullBadgePulse = Norix::Tweens::Scale(transform, kBadgePulseScale, kBadgePulseSeconds)
                         .SetEase(Norix::Ease::InOutSine)
                         .SetLoops(-1, Norix::LoopType::Yoyo)
                         .SetLink(GetSceneObject());
}

// Flashes only on the step from not full to full: with capacity 10, counts of 9, 10 and 11 flash
// once, at 10, and a drop back to 9 arms it again.
void GameScreen::CheckFullCapacity(float percent) {
    if (percent >= 1.0f && !isFull) {
        isFull = true;
        if (fullIndicator)
            IndicatorAnimation(*fullIndicator);
        return;
    }
    // Negated rather than written as percent < 1, which is false for NaN and would leave isFull
    // set at 0/0.
    if (!(percent >= 1.0f))
        isFull = false;
}

void GameScreen::NewLevelUnlockedIndicator() {
    if (newLevelIndicator)
        IndicatorAnimation(*newLevelIndicator);
}

void GameScreen::IndicatorAnimation(Norix::Image& image) {
    // The image's address picks its sequence, so a full flash and a new-level flash can play
    // together without stopping each other.
    Norix::Sequence& flash = &image == fullIndicator.Get() ? fullFlash : newLevelFlash;
    // The flash still playing would otherwise fade the image out and switch it off in the middle of this one.
    flash.Kill();
    const Norix::Ref<Norix::Image> target(&image);
    const auto setActive = [target](bool active) {
        return [target, active] {
            if (target)
                target->GetSceneObject().SetActive(active);
        };
    };
    Norix::Transform& transform = image.GetSceneObject().GetTransform();
    flash = Norix::Tweens::CreateSequence();
    // Zero-length steps first reset scale and alpha, then come 0.4 s up to 1.25 with the fade-in
    // joined to its first 0.2 s, 0.2 s back to 1, 0.5 s held and 0.25 s fading out: 1.35 s in all,
    // the value of kFlashSeconds.
    flash.AppendCallback(setActive(true))
        .Append(Norix::Tweens::Scale(transform, 0.0f, 0.0f))
        .Join(ImageTweens::Fade(target, 0.0f, 0.0f))
        .Append(Norix::Tweens::Scale(transform, 1.25f, 0.4f))
        .Join(ImageTweens::Fade(target, 1.0f, 0.2f))
        .Append(Norix::Tweens::Scale(transform, 1.0f, 0.2f))
        .AppendInterval(0.5f)
        .Append(ImageTweens::Fade(target, 0.0f, 0.25f))
        .AppendCallback(setActive(false));
    flash.SetLink(GetSceneObject());
}

void GameScreen::HandleCoinsEarned(int amount) {
    // The first payment heard is the level announcing its saved total: nothing was earned, nothing flies.
    if (!startingCoinsHeard) {
        startingCoinsHeard = true;
        return;
    }
    // Checked after the starting total, so a first amount of 0 still uses up that step. Amounts of
    // 50, 20, -5 and 30 leave coinsEarned at 50.
    if (amount <= 0)
        return;
    coinsEarned += amount;
    LaunchCoin();
}

void GameScreen::LaunchCoin() {
    const Norix::Camera* camera = Norix::Camera::Main();
    if (!coinsFlight || !coinsSource || !camera)
        return;
    const Norix::Vec3 point = camera->WorldToScreenPoint(coinsSource->Position());
    // A point at or behind the camera's plane has no meaningful screen position to start from.
    if (point.z <= 0.0f)
        return;
    // A shop off the screen sends its coins from the nearest edge.
    const Norix::Screen& screen = GetSceneObject().GetEngine().GetSubsystem<Norix::Screen>();
    // On a screen 1080 wide, an x of -200 becomes 0 and an x of 1300 becomes 1080.
    const Norix::Vec2 from(std::clamp(point.x, 0.0f, static_cast<float>(screen.Width())),
                           std::clamp(point.y, 0.0f, static_cast<float>(screen.Height())));
    coinsFlight->Launch(from);
}

void GameScreen::VisitFields(Norix::FieldVisitor& visitor) {
    Norix::Field(visitor, "coinsText", coinsText);
    Norix::Field(visitor, "levelProgressFill", levelProgressFill);
    Norix::Field(visitor, "capacityProgressFill", capacityProgressFill);
    Norix::Field(visitor, "capacityText", capacityText);
    Norix::Field(visitor, "fullIndicator", fullIndicator);
    Norix::Field(visitor, "newLevelIndicator", newLevelIndicator);
    Norix::Field(visitor, "levelText", levelText);
    Norix::Field(visitor, "coinsFlight", coinsFlight);
    Norix::Field(visitor, "coinsCountSeconds", coinsCountSeconds);
    Norix::Field(visitor, "fullBadge", fullBadge);
}

}  // namespace Tractor::UI
