// Disk and tooth upgrades rebuild the crusher: disks per capsule by level, their places along the row, teeth
// round every disk's rim, and the teeth's height.
#include <cmath>

#include "game/tractor/Disk.h"
#include "game/tractor/DisksContainer.h"
#include "game/tractor/Tooth.h"
#include "game/upgrades/CrusherUpgrader.h"
#include "game/upgrades/ToothUpgrader.h"
#include "game/upgrades/TractorUpgradeHandler.h"
#include "tests/game/tractor/TractorFixture.h"

namespace UpgradesTest {
namespace {

using Norix::Vec3;

// Checks the geometry and the counts that disk and tooth upgrades leave on the crusher. A test
// makes a tractor, changes its crusher or tooth preferences, and only then makes the handler,
// which builds the disks from them. After that, levels set on the model reach the crusher through
// the handler, and the test reads the capsules' containers, disks and teeth directly. Two tests go
// past this path and call an upgrader themselves.
class CrusherUpgradeTest : public TractorTest::TractorFixture {
protected:
    void SetUp() override {
        TractorFixture::SetUp();
        MakeLevelWorld();
        model = std::make_shared<Tractor::UpgradeModel>();
        // The model has to be in the mediator before a handler is made, so a refused registration
        // ends the set-up here.
        ASSERT_GE(General::MC::Instance().Add(model, General::SetMode::None), 0);
    }

    Tractor::Tractor& MakeUpgradedTractor() {
        Tractor::Tractor& made = MakeTractor();
        made.Init(nullptr);
        return made;
    }

    // Kept apart from making the tractor because the handler applies the starting levels at once:
    // defaults and limits changed after this call would miss that first build.
    void MakeHandler(Tractor::Tractor& target) {
        handler = std::make_unique<Tractor::TractorUpgradeHandler>(target, hub, spawner);
    }

    static int Disks(const Tractor::CrusherCapsuleData& capsule) {
        return capsule.disksContainer->DisksCount();
    }
    static bool HousingShown(const Tractor::CrusherCapsuleData& capsule) {
        return capsule.disksContainer->meshRenderer->Enabled();
    }

    std::shared_ptr<Tractor::UpgradeModel> model;
    std::unique_ptr<Tractor::TractorUpgradeHandler> handler;
};

// The main capsule uses up its extra places before the sides get any, and both sides then count
// the same remainder against their own limits. With 2 extra places in the main one, level 3 leaves
// 1 for each side, and level 4 leaves 2, of which the left takes only 1.
TEST_F(CrusherUpgradeTest, DiskLevelsFillTheMainCapsuleFirstThenBothSides) {
    Tractor::Tractor& tractor = MakeUpgradedTractor();
    tractor.crusherData.main.defaultDisks = 1;
    tractor.crusherData.main.maxAdditionalDisks = 2;
    tractor.crusherData.right.maxAdditionalDisks = 2;
    tractor.crusherData.left.maxAdditionalDisks = 1;
    MakeHandler(tractor);
    const struct {
        std::uint32_t level;
        int main, right, left;
        bool sidesShown;
    } cases[] = {
        {0, 1, 0, 0, false}, {1, 2, 0, 0, false}, {2, 3, 0, 0, false},
        {3, 3, 1, 1, true},  {4, 3, 2, 1, true},  {9, 3, 2, 1, true},  // clamped per capsule
        {1, 2, 2, 1, true},  // a lower level leaves the side capsules as they are
    };
    const Tractor::CrusherData& crusher = tractor.crusherData;
    for (const auto& c : cases) {
        model->SetFromUI(Tractor::UpgradeModel::SawRing, c.level, 1.0f);
        // Lets a frame pass so that replaced disks are gone before the scene is searched for disks
        // at the end.
        StepFrames(1);
        EXPECT_EQ(Disks(crusher.main), c.main) << "level " << c.level;
        EXPECT_EQ(Disks(crusher.right), c.right) << "level " << c.level;
        EXPECT_EQ(Disks(crusher.left), c.left) << "level " << c.level;
        EXPECT_EQ(HousingShown(crusher.right), c.sidesShown) << "level " << c.level;
        EXPECT_EQ(HousingShown(crusher.left), c.sidesShown) << "level " << c.level;
        // The handler reports the level as it was set, not as clamped: level 9 stays 9 although
        // only 4 levels add disks here.
        EXPECT_EQ(handler->GetLevelsData().crusherDisksNumberLevel, c.level);
    }
    // Replaced disks are destroyed with their teeth, not left behind.
    EXPECT_EQ(GetEngine().FindComponents<Tractor::Disk>().size(), 5u);
}

// One disk stands in the middle and two stand at the given space to either side, whatever the
// width. From three on, the row spans the whole width in equal steps: five disks on 1.2 are 1.2 /
// 4 = 0.3 apart, so index 1 stands at -0.6 + 0.3 = -0.3.
TEST_F(CrusherUpgradeTest, DisksSpreadAlongTheRow) {
    const float width = 1.2f, space = 0.3f;
    const struct {
        int total, index;
        float x;
    } cases[] = {
        {1, 0, 0.0f}, {2, 0, -space}, {2, 1, space}, {3, 0, -0.6f}, {3, 1, 0.0f}, {3, 2, 0.6f}, {5, 1, -0.3f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Tractor::CrusherUpgrader::CalculateDiskPositionInRow(c.total, c.index, width, space), c.x,
                    1e-6f)
            << c.total << " disks, index " << c.index;
    }
}

TEST_F(CrusherUpgradeTest, NewDisksStandOnTheRowTurnedByTheCapsulesDiskRotation) {
    Tractor::Tractor& tractor = MakeUpgradedTractor();
    Tractor::CrusherCapsuleData& main = tractor.crusherData.main;
    main.defaultDisks = 3;
    main.width = 1.0f;
    main.disksOffset = Vec3(0.0f, 0.2f, 0.1f);
    main.disksRotation = Norix::QuatFromEuler(Vec3(0.0f, 90.0f, 0.0f));
    // The tractor is turned as well, so that a position worked out without the container's
    // rotation would fail the check below.
    tractor.CacheTransform().SetRotation(Norix::QuatFromEuler(Vec3(0.0f, 45.0f, 0.0f)));
    MakeHandler(tractor);
    ASSERT_EQ(Disks(main), 3);
    Tractor::DisksContainer& container = *main.disksContainer;
    for (int i = 0; i < 3; ++i) {
        Tractor::Disk& disk = *container[static_cast<std::size_t>(i)];
        // The capsule's rotation turns the offset and the place in the row together, not the disk
        // alone. Three disks on a width of 1 stand at -0.5, 0 and 0.5 before that turn.
        const Vec3 local =
            main.disksRotation * (main.disksOffset + Vec3(-0.5f + 0.5f * static_cast<float>(i), 0, 0));
        EXPECT_NEAR(glm::length(disk.Position() - (container.Rotation() * local + container.Position())),
                    0.0f, 1e-5f);
        EXPECT_LT(Norix::Angle(disk.CacheTransform().LocalRotation(), main.disksRotation), 1e-2f);
        // Being a child of the container is what makes a disk follow the tractor when it moves.
        EXPECT_EQ(disk.CacheTransform().Parent(), &container.CacheTransform());
    }
}

TEST_F(CrusherUpgradeTest, TeethStandEvenlyRoundTheRimStartingAlongTheDisksUp) {
    Tractor::Tractor& tractor = MakeUpgradedTractor();
    tractor.toothUpgradePreferences.defaultToothNumber = 4;
    MakeHandler(tractor);
    const float offset = tractor.toothUpgradePreferences.offsetFromCenter;
    Tractor::Disk& disk = *(*tractor.crusherData.main.disksContainer)[0];
    ASSERT_EQ(disk.ToothCount(), 4);
    // Four teeth are 360 / 4 = 90 degrees apart, going from the disk's up towards its positive z,
    // so the order of the teeth matters here as well as their places.
    const Vec3 expected[] = {{0, offset, 0}, {0, 0, offset}, {0, -offset, 0}, {0, 0, -offset}};
    for (int i = 0; i < 4; ++i) {
        Tractor::Tooth& tooth = *disk[static_cast<std::size_t>(i)];
        EXPECT_NEAR(glm::length(tooth.CacheTransform().LocalPosition() - expected[i]), 0.0f, 1e-5f)
            << "tooth " << i;
        // Each tooth points away from the centre: its own up is the direction it stands in.
        EXPECT_NEAR(glm::dot(tooth.CacheTransform().Up(), disk.Rotation() * glm::normalize(expected[i])),
                    1.0f, 1e-5f);
    }
}

TEST_F(CrusherUpgradeTest, TeethLevelsAddTeethUpToTheirLimitAndNegativeLevelsAreRefused) {
    Tractor::Tractor& tractor = MakeUpgradedTractor();
    Tractor::ToothUpgradePreferences& prefs = tractor.toothUpgradePreferences;
    prefs.defaultToothNumber = 4;
    prefs.maxAdditionalToothNumber = 8;
    MakeHandler(tractor);
    Tractor::DisksContainer& main = *tractor.crusherData.main.disksContainer;
    const auto teeth = [&main] { return main[0]->ToothCount(); };

    // The level is added to the default: 4 + 3 = 7 teeth.
    model->SetFromUI(Tractor::UpgradeModel::SawTooth, 3, 1.0f);
    EXPECT_EQ(teeth(), 7);
    model->SetFromUI(Tractor::UpgradeModel::SawTooth, 9, 1.0f);  // beyond the limit: unchanged
    EXPECT_EQ(teeth(), 7);
    // A level equal to the limit is still accepted and gives 4 + 8 = 12. Unlike disk levels, tooth
    // levels past the limit are ignored and not clamped.
    model->SetFromUI(Tractor::UpgradeModel::SawTooth, 8, 1.0f);
    EXPECT_EQ(teeth(), 12);

    // Called directly, past the model and the handler, so that the negative level reaches the
    // upgrader's own check, which warns and leaves the teeth alone.
    Tractor::ToothUpgrader().UpgradeNumber(prefs, -1, main);
    EXPECT_TRUE(Logs().Contains(Norix::LogLevel::Warning, "targetLevel less than zero."));
    EXPECT_EQ(teeth(), 12);
    StepFrames(1);
    EXPECT_EQ(GetEngine().FindComponents<Tractor::Tooth>().size(), 12u);  // replaced teeth are gone
}

TEST_F(CrusherUpgradeTest, TheSizeLevelSetsTheTeethsHeightAndADiskUpgradeBringsTemplateSizedTeeth) {
    Tractor::Tractor& tractor = MakeUpgradedTractor();
    MakeHandler(tractor);
    const Tractor::ToothUpgradePreferences& prefs = tractor.toothUpgradePreferences;
    Tractor::DisksContainer& main = *tractor.crusherData.main.disksContainer;
    // Taken before any size purchase, while the teeth still have the scale they were made with.
    const Vec3 templateScale = main[0]->containedTooth.front()->CacheTransform().LocalScale();

    model->SetFromUI(Tractor::UpgradeModel::SawSize, 3, 1.1f);  // size factor 1.3 whatever the amount
    // Only the height follows the size level; width and depth must stay exactly as in the
    // template.
    for (const auto& tooth : main[0]->containedTooth) {
        const Vec3 scale = tooth->CacheTransform().LocalScale();
        EXPECT_FLOAT_EQ(scale.y, prefs.defaultYScale * 1.3f);
        EXPECT_EQ(scale.x, templateScale.x);
        EXPECT_EQ(scale.z, templateScale.z);
    }

    // The size level in the model is still 3, yet the teeth on both disks, the first one included,
    // are back at the template's scale, because the disk upgrade makes them anew.
    model->SetFromUI(Tractor::UpgradeModel::SawRing, 1, 1.0f);
    ASSERT_EQ(main.DisksCount(), 2);
    for (int d = 0; d < 2; ++d) {
        Tractor::Disk& disk = *main[static_cast<std::size_t>(d)];
        EXPECT_EQ(disk.ToothCount(), prefs.defaultToothNumber);
        EXPECT_EQ(disk[0]->CacheTransform().LocalScale(), templateScale) << "disk " << d;
    }
}

}  // namespace
}  // namespace UpgradesTest
