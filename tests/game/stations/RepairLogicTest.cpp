// The repair station with the shipped tractor, the shipped station and the level's screens canvas: a visit
// opens the repair screen once the tractor stands inside, parks it, hides the joystick and gives it back on
// closing; once per visit; nothing while switched off; and a level without a screens controller, or one that
// cannot open the screen, stays playable.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Screen.h"
#include "game/stations/RepairLogic.h"
#include "game/stations/StationTypes.h"
#include "game/ui/ScreensController.h"
#include "game/ui/ScreensTypes.h"
#include "game/upgrades/UpgradeModel.h"
#include "tests/game/tractor/TractorFixture.h"

namespace StationsTest {
namespace {

using Norix::Vec2;
using Norix::Vec3;
using Tractor::GameState;

// The tests' z values are relative to this: the tractor starts at 12, eight units short, 18.5 and
// 19 are stops inside the station, and 30 is beyond the far end.
const Vec3 kStation(0.0f, 0.0f, 20.0f);
// Degrees. A quarter turn away from the heading the tractor arrives with, so parked and unparked
// rotations can be told apart.
const Vec3 kParking(0.0f, 90.0f, 0.0f);

class RepairLogicTest : public TractorTest::TractorFixture {
protected:
    // The base fixture runs first because the hub it provides is handed to MC here, and the
    // station and screen types are registered before a test instantiates a template that uses
    // them.
    void SetUp() override {
        TractorFixture::SetUp();
        Tractor::UI::RegisterScreensTypes();
        Tractor::RegisterStationTypes();
        GetEngine().GetSubsystem<Norix::Screen>().SetSize(720, 1280);
        General::MC::Instance().Add(hub, General::SetMode::Force);
        General::MC::Instance().Add(std::make_shared<Tractor::UpgradeModel>(), General::SetMode::None);
        MakeLevelWorld();
    }

    // The level's screens canvas; `withRepairScreen` false leaves its configuration without the repair
    // screen.
    void MakeScreens(bool withRepairScreen = true) {
        Norix::SceneObject* root =
            Norix::Instantiate(*Assets().LoadTemplate("templates/ui/screens_canvas.json"));
        screens = root->GetComponent<Tractor::UI::ScreensController>();
        // The replacement configuration lists the game screen alone, so a request for the repair
        // screen finds no template. The controller gets a raw pointer, which is why the fixture
        // keeps the configuration in a member.
        if (!withRepairScreen) {
            config = std::make_unique<Tractor::UI::ScreensConfig>();
            config->screens.emplace_back(Assets().LoadTemplate("templates/ui/game_screen.json"));
            screens->config = config.get();
        }
        hub->ChangeGameState(GameState::Game);
        // Together with the station's entry from MakeVisit this records the order of the two
        // callbacks, not just that both ran.
        screens->CloseRepairCallbak.Add([this] { happenings.push_back("closed"); });
    }

    // The station at kStation, open towards -z and +z, and the tractor at z = 12 looking at it.
    void MakeVisit() {
        // A test that wants screens calls MakeScreens before this: the station looks for its
        // controller during MakeVisit, and the warning about a missing one is already logged when
        // MakeVisit returns.
        Norix::SceneObject* made =
            Norix::Instantiate(*Assets().LoadTemplate("templates/stations/repair_station.json"), nullptr,
                               kStation, Norix::Quat(1, 0, 0, 0));
        station = made->GetComponent<Tractor::RepairLogic>();
        station->parkingRotation = kParking;
        station->EndInteractionCallback.Add([this] { happenings.push_back("end of interaction"); });
        tractor = &MakeTractor(Vec3(0.0f, 0.0f, 12.0f));
        tractor->Init(nullptr);
        StepFrames(2);
    }

    Vec3 TractorAt() const { return tractor->CacheTransform().Position(); }
    // Stays false when MakeScreens was never called. OpenRepairScreen() is used here as a query
    // for the screen that is open; asking does not open one.
    bool ScreenOpen() const { return screens && screens->OpenRepairScreen(); }
    bool JoystickShown() const { return joystick->GetSceneObject().ActiveSelf(); }
    // Drives forward until the tractor's centre is at z, then lets go.
    void DriveTo(float z) {
        // The direction is chosen once, before the loop: from 12 to 18.5 it is +1, from 30 to 12
        // it is -1.
        Drive(Vec2(0.0f, z > TractorAt().z ? 1.0f : -1.0f));
        // A target of 18.5 ends the loop between 18.3 and 18.7. A tractor covering more than 0.4
        // units per frame could skip that window, and the limit of 600 frames then ends the loop
        // without failing the test.
        for (int frame = 0; frame < 600 && std::abs(TractorAt().z - z) > 0.2f; ++frame)
            StepFrames(1);
    }
    void Stand(float seconds) {
        // Zeroing the input is what brings the tractor to rest; DriveTo returns with its own input
        // still set.
        Drive(Vec2(0.0f));
        StepSeconds(seconds);
    }
    void Close() {
        // Goes through the button, as a player would. The screen must be open or this dereferences
        // null, so callers assert ScreenOpen() first.
        screens->OpenRepairScreen()->closeButton->onClick.Invoke();
        StepFrames(1);
    }

    Tractor::UI::ScreensController* screens = nullptr;
    Tractor::RepairLogic* station = nullptr;
    Tractor::Tractor* tractor = nullptr;
    std::unique_ptr<Tractor::UI::ScreensConfig> config;
    std::vector<std::string> happenings;
};

TEST_F(RepairLogicTest, EnteringWhileDrivingOpensOnceTheTractorStandsThenParksIt) {
    MakeScreens();
    MakeVisit();
    // Inside the station but 1.5 units short of its centre, which leaves the parking slide a
    // distance to cover.
    DriveTo(18.5f);
    EXPECT_FALSE(ScreenOpen()) << "nothing opens while the tractor moves";
    Stand(0.02f);
    StepFrames(1);
    ASSERT_TRUE(ScreenOpen());
    EXPECT_EQ(hub->CurrentGameState(), GameState::Repair);
    EXPECT_FALSE(JoystickShown());

    // Parking has two phases in sequence, a slide and then a turn. After the first duration the
    // position must match while the rotation must not.
    StepSeconds(Tractor::RepairLogic::kParkingMoveDuration);
    EXPECT_NEAR(TractorAt().x, kStation.x, 1e-3f);
    EXPECT_NEAR(TractorAt().z, kStation.z, 1e-3f);
    // The dot product of two unit quaternions is the cosine of half the angle between them: about
    // 0.707 for the quarter turn still to come, while 0.999 would mean roughly five degrees left.
    EXPECT_LT(glm::dot(tractor->CacheTransform().Rotation(), Norix::QuatFromEuler(kParking)), 0.999f)
        << "it turns after the slide";
    StepSeconds(Tractor::RepairLogic::kParkingRotateDuration);
    // A quaternion and its negation are the same rotation, so a dot product of -1 is a match too.
    EXPECT_NEAR(std::abs(glm::dot(tractor->CacheTransform().Rotation(), Norix::QuatFromEuler(kParking))),
                1.0f, 1e-4f);

    Close();
    EXPECT_TRUE(JoystickShown());
    EXPECT_EQ(hub->CurrentGameState(), GameState::Game);
    EXPECT_EQ(happenings, (std::vector<std::string>{"closed", "end of interaction"}));
}

TEST_F(RepairLogicTest, DrivingThroughWithoutStoppingOpensNothing) {
    MakeScreens();
    MakeVisit();
    DriveTo(30.0f);
    // The second of standing beyond the station would reveal an opening that was merely delayed by
    // the drive.
    Stand(1.0f);
    EXPECT_FALSE(ScreenOpen());
    EXPECT_TRUE(JoystickShown());
    EXPECT_EQ(hub->CurrentGameState(), GameState::Game);
}

TEST_F(RepairLogicTest, EachVisitOpensOnceAndEachClosingEndsOneInteraction) {
    MakeScreens();
    MakeVisit();
    for (int visit = 1; visit <= 3; ++visit) {
        SCOPED_TRACE("visit " + std::to_string(visit));
        // Cleared for each visit, so a callback that got registered again on a later visit would
        // show up as an extra entry.
        happenings.clear();
        DriveTo(19.0f);
        Stand(0.5f);
        ASSERT_TRUE(ScreenOpen());
        Close();
        Stand(1.0f);
        EXPECT_FALSE(ScreenOpen()) << "standing inside again opens nothing";
        EXPECT_EQ(happenings, (std::vector<std::string>{"closed", "end of interaction"}));
        // Parking left the tractor at the kParking heading; it is turned back to face +z before
        // driving out.
        tractor->CacheTransform().SetRotation(Norix::Quat(1, 0, 0, 0));
        DriveTo(30.0f);  // out through the far end
        tractor->CacheTransform().SetRotation(Norix::QuatFromEuler(Vec3(0, 180, 0)));
        DriveTo(12.0f);  // and back out of the near end, to come again
        tractor->CacheTransform().SetRotation(Norix::Quat(1, 0, 0, 0));
    }
}

TEST_F(RepairLogicTest, ASwitchedOffStationIgnoresTheTractorUntilItComesAgain) {
    MakeScreens();
    MakeVisit();
    station->SetEnabled(false);
    DriveTo(19.0f);
    Stand(0.5f);
    EXPECT_FALSE(ScreenOpen());
    // Switching on with the tractor already inside must not count as an entry; only the drive out
    // to 30 and back to 20 makes one.
    station->SetEnabled(true);
    Stand(0.5f);
    EXPECT_FALSE(ScreenOpen()) << "it entered while switched off";
    DriveTo(30.0f);
    tractor->CacheTransform().SetRotation(Norix::QuatFromEuler(Vec3(0, 180, 0)));
    DriveTo(20.0f);
    Stand(0.5f);
    EXPECT_TRUE(ScreenOpen());
}

TEST_F(RepairLogicTest, WithoutAScreensControllerAVisitOpensNothingAndTheTractorKeepsItsJoystick) {
    MakeVisit();
    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Warning, "ScreensController for RepairLogic not found"));
    DriveTo(18.5f);
    Stand(1.0f);
    EXPECT_TRUE(JoystickShown());
    // Parking would have put the tractor at z = 20, far outside this tolerance, which covers
    // DriveTo's 0.2 and a little rolling.
    EXPECT_NEAR(TractorAt().z, 18.5f, 0.3f) << "not parked";
}

TEST_F(RepairLogicTest, AScreenThatCannotOpenLeavesTheJoystickAndTheTractorWhereTheyAre) {
    MakeScreens(false);
    MakeVisit();
    DriveTo(18.5f);
    Stand(1.0f);
    EXPECT_TRUE(
        Logs().Contains(Norix::LogLevel::Error, "ScreensConfig has no template of Tractor.UI.RepairScreen."));
    EXPECT_FALSE(ScreenOpen());
    EXPECT_TRUE(JoystickShown());
    EXPECT_EQ(hub->CurrentGameState(), GameState::Game);
    EXPECT_NEAR(TractorAt().z, 18.5f, 0.3f);
    // The tractor stood for a second, so a request repeated every frame would have logged many
    // errors.
    EXPECT_EQ(Logs().Count(Norix::LogLevel::Error), 1u)
        << "asked once per visit, not in every frame it stands";
}

TEST_F(RepairLogicTest, ATractorDestroyedWhileParkedLeavesTheStationWorking) {
    MakeScreens();
    MakeVisit();
    DriveTo(19.0f);
    Stand(0.1f);
    ASSERT_TRUE(ScreenOpen());
    // The tractor pointer must not be used from here on; the remaining checks go through the
    // station, the hub and the joystick.
    Norix::Destroy(&tractor->GetSceneObject());
    // Lets frames pass that would otherwise belong to the parking movement, now without a tractor
    // to move.
    StepSeconds(0.5f);
    Close();
    EXPECT_TRUE(JoystickShown());
    EXPECT_EQ(happenings, (std::vector<std::string>{"closed", "end of interaction"}));
    // The screen's closing has already ended the interaction, so this second end has neither a
    // visit nor a tractor behind it and must still log no error.
    station->EndInteraction();
    StepFrames(2);
    EXPECT_EQ(Logs().Count(Norix::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace StationsTest
