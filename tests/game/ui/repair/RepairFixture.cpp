// The repair screen's test bench.
#include "tests/game/ui/repair/RepairFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/SceneTypes.h"
#include "engine/scene/Template.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTypes.h"
#include "framework/registry/MC.h"
#include "game/ui/repair/RepairTypes.h"
#include "game/ui/repair/TabsController.h"
#include "game/ui/repair/UpgradeSlotCoefficientConfig.h"

namespace RepairTest {

using namespace Tractor::UI::Repair;

// Sets up an engine with a canvas and a registered upgrade model, builds the repair screen under
// that canvas, taps it, and turns what it shows into short strings that tests can compare. SetUp
// has to run first because MakeScreen hangs the screen on the canvas. MakeScreen, directly or
// through OpenScreen, then sets the shared screen pointer that Slots, TabLooks and Arrows
// dereference without a check. Upgrades and catalogues made here belong to the fixture, so the
// references handed out last as long as it does.
void RepairFixture::SetUp() {
    EngineFixture::SetUp();
    // The registry is shared by the whole process, so whatever an earlier test left in it is
    // dropped before this test's model goes in.
    General::MC::ResetInstance();
    Norix::RegisterSceneTypes();
    Norix::RegisterUiTypes();
    // The type registrations precede any template load, since the screen is built from a file.
    RegisterRepairTypes();
    GetEngine().GetSubsystem<Norix::Screen>().SetSize(720, 1280);
    Norix::SceneObject& object = CreateObject("Canvas");
    object.AddComponent<Norix::RectTransform>();
    canvas = object.AddComponent<Norix::Canvas>();
    // The reference equals the screen size set above. A test that changes the screen size
    // afterwards leaves this reference as it is.
    canvas->SetReferenceResolution(Norix::Vec2(720.0f, 1280.0f));
    canvas->SetMatchMode(Norix::Canvas::ScreenMatchMode::Expand);
    General::MC::Instance().Add(model, General::SetMode::None);
}

void RepairFixture::TearDown() {
    EngineFixture::TearDown();
    // The registry keeps its share of the model until the engine's teardown has returned.
    General::MC::ResetInstance();
}

UpgradeDataConfig& RepairFixture::MakeCatalogue(const std::vector<TabOutline>& tabs) {
    std::vector<UpgradeTabData> data;
    for (const TabOutline& outline : tabs) {
        // An outline without keys gives a tab with no upgrades, which is how tests get an empty
        // tab such as SOON.
        UpgradeTabData tab{outline.name, {}};
        for (const std::string& key : outline.keys)
            tab.upgradeConfigs.emplace_back(Upgrade(key, {50, 80, 130}));
        data.push_back(std::move(tab));
    }
    return KeepCatalogue(std::move(data));
}

UpgradeDataConfig& RepairFixture::KeepCatalogue(std::vector<UpgradeTabData> tabs) {
    // The catalogues are held by pointer, so the reference returned stays good when the vector
    // grows with a later call.
    catalogues_.push_back(std::make_unique<UpgradeDataConfig>(std::move(tabs)));
    return *catalogues_.back();
}

UpgradeSlotConfig* RepairFixture::Upgrade(const std::string& key, std::vector<std::int32_t> prices) {
    // configs_ is declared before catalogues_ in the class, and members are destroyed in reverse
    // order, so the upgrades outlive the catalogues that refer to them.
    configs_.push_back(
        std::make_unique<UpgradeSlotCoefficientConfig>(key, "ui/upgrade_ring", 1.2f, std::move(prices)));
    return configs_.back().get();
}

Tractor::UI::RepairScreen& RepairFixture::MakeScreen() {
    Norix::Template* made = GetEngine().GetSubsystem<Norix::AssetDatabase>().LoadTemplate(kScreenTemplate);
    // A failure at any step passes a null on to the check below, so a missing template, a failed
    // build and a missing component end in the same exception.
    Norix::SceneObject* object = made ? Norix::Instantiate(*made, &canvas->GetTransform()) : nullptr;
    screen = object ? object->GetComponent<Tractor::UI::RepairScreen>() : nullptr;
    if (!screen)
        throw std::runtime_error("the repair screen template cannot be built");
    return *screen;
}

Tractor::UI::RepairScreen& RepairFixture::OpenScreen(UpgradeDataConfig* catalogue) {
    MakeScreen();
    // The replacement goes in between building and Init, so the screen starts on it; with null the
    // template's own catalogue stays.
    if (catalogue)
        screen->upgradeDataConfig = catalogue;
    screen->Init(hub);
    StepSeconds(Tractor::UI::RepairScreen::kSlideDuration + 0.1f);  // taps land where the buttons rest
    return *screen;
}

void RepairFixture::SetCoins(int coins) {
    // The hub is given the difference: with 20 coins in hand, asking for 120 adds 100. Asking for
    // fewer than it has passes a negative number.
    hub->AddCoinsNumber(coins - hub->CurrentCoinsAmount());
}

void RepairFixture::Tap(const Norix::RectTransform& target) {
    // The centre is read from the layout, which has to be up to date first. It is read once, so
    // press and release land on the same point even if the widget moves between the two frames.
    GetEngine().GetSubsystem<Norix::UiSystem>().UpdateLayout();
    const Norix::Vec2 at = target.WorldCenter();
    auto& input = GetEngine().GetSubsystem<Norix::Input>();
    input.QueuePointerDown(1, at);
    StepFrames(1);
    input.QueuePointerUp(1, at);
    StepFrames(1);
}

void RepairFixture::TapObject(const Norix::Component& onObject) {
    Tap(*onObject.GetSceneObject().GetComponent<Norix::RectTransform>());
}

std::vector<UpgradeSlot*> RepairFixture::Slots() const {
    std::vector<UpgradeSlot*> slots;
    for (const Norix::Ref<UpgradeSlot>& slot : screen->slotsViewController->UpgradeSlots()) {
        // Empty references are skipped, so an index into the result counts the slots that exist
        // and may differ from the index in the controller's list.
        if (slot)
            slots.push_back(slot.Get());
    }
    return slots;
}

namespace {
bool ShownButton(const Norix::Ref<UpgradeButton>& button) {
    // Active in the hierarchy also covers the parents: a button that is switched on under a hidden
    // object does not count as shown.
    return button && button->GetSceneObject().ActiveInHierarchy();
}
std::string PriceOf(const UpgradeButton& button) {
    return button.priceText ? button.priceText->Text() : "";
}
}  // namespace

std::string RepairFixture::Shown(const UpgradeSlot& slot) {
    // The first shown button in the order buy, not enough, highest level decides the answer, so if
    // two were shown at once the later one would go unnoticed.
    if (ShownButton(slot.purchaseUpgradeButton))
        return "buy " + PriceOf(*slot.purchaseUpgradeButton);
    if (ShownButton(slot.notEnoughUpgradeButton))
        return "short " + PriceOf(*slot.notEnoughUpgradeButton);
    if (ShownButton(slot.maxUpgradeButton))
        return "max";
    return "none";
}

const UpgradeButton* RepairFixture::LockedButton(const UpgradeSlot& slot) {
    for (const Norix::Transform* child : slot.ButtonPosition()->GetTransform().Children()) {
        const auto* button = child->GetSceneObject().GetComponent<UpgradeButton>();
        // The greyed-out button is known by its Unknown type together with a price text, among the
        // direct children of the button position. It is returned whether or not it is active.
        if (button && button->upgradeButtonType == UpgradeButtonType::Unknown && button->priceText)
            return button;
    }
    return nullptr;
}

std::string RepairFixture::LockedPrice(const UpgradeSlot& slot) {
    const UpgradeButton* button = LockedButton(slot);
    return button ? PriceOf(*button) : "";
}

std::vector<std::string> RepairFixture::TabLooks() const {
    std::vector<std::string> looks;
    // The labels follow the order of the children, and a child without a TabButton is passed over.
    for (const Norix::Transform* child : screen->tabsController->GetTransform().Children()) {
        if (const auto* tab = child->GetSceneObject().GetComponent<TabButton>())
            looks.push_back(tab->text->Text() + (tab->IsSelected() ? "*" : ""));
    }
    return looks;
}

std::string RepairFixture::Arrows() const {
    const auto& arrows = screen->tabsController->tabArrowButtons;
    // Both arrow references and their buttons have to be set. With just the back arrow
    // interactable the result is "back -".
    const auto look = [](const Norix::Ref<TabArrowButton>& arrow, const char* name) {
        return arrow->button->Interactable() ? std::string(name) : std::string("-");
    };
    return look(arrows[0], "back") + " " + look(arrows[1], "forward");
}

}  // namespace RepairTest
