// The tractor's tuning: copied from the base values, each setter recomputed from its base so factors never
// compound, and an update event after every change.
#include "game/tractor/TractorConfig.h"
#include "game/tractor/TractorConfigurator.h"

#include <gtest/gtest.h>

#include <functional>

namespace TractorTest {
namespace {

// The base tuning every case starts from (assets cannot be copied: one lives for the whole suite).
const Tractor::TractorConfig& Base() {
    static Tractor::TractorConfig config;
    config.baseSpeed = 4.0f;
    config.baseRotationSpeed = 0.3f;
    config.baseHitPerSecond = 2.5f;
    config.baseDiscsRotationSpeed = 1.5f;
    config.baseBodyCapacity = 9;
    config.timeBeforeHeat = 1.25f;
    config.heatDuration = 0.75f;
    return config;
}

TEST(TractorConfiguratorTest, StartsFromTheBaseValues) {
    const Tractor::TractorConfigurator configurator(Base());
    const Tractor::TractorConfiguration data = configurator.Data();
    EXPECT_EQ(data.speed, 4.0f);
    EXPECT_EQ(data.rotationSpeed, 0.3f);
    EXPECT_EQ(data.disksRotationSpeed, 1.5f);
    EXPECT_EQ(data.hitsPerSecond, 2.5f);
    EXPECT_EQ(data.bodyCapacity, 9);
    EXPECT_EQ(data.timeBeforeHeat, 1.25f);
    EXPECT_EQ(data.heatDuration, 0.75f);
}

TEST(TractorConfiguratorTest, SettersStartFromTheBaseSoRepeatedCallsNeverCompound) {
    using Setter = std::function<void(Tractor::TractorConfigurator&)>;
    using Reader = std::function<float(const Tractor::TractorConfiguration&)>;
    const struct {
        const char* name;
        Setter set;
        Reader read;
        float expected;
    } cases[] = {
        {"speed", [](auto& c) { c.MultiplySpeed(2.0f); }, [](const auto& d) { return d.speed; }, 8.0f},
        {"hits", [](auto& c) { c.MultiplyHitsPerSecond(2.0f); },
         [](const auto& d) { return d.hitsPerSecond; }, 5.0f},
        {"spin", [](auto& c) { c.MultiplyDisksRotationSpeed(2.0f); },
         [](const auto& d) { return d.disksRotationSpeed; }, 3.0f},
        {"capacity", [](auto& c) { c.SetBodyCapacity(20); },
         [](const auto& d) { return static_cast<float>(d.bodyCapacity); }, 20.0f},
    };
    for (const auto& c : cases) {
        Tractor::TractorConfigurator configurator(Base());
        int updates = 0;
        configurator.UpdatedCallback.Add([&] { ++updates; });
        c.set(configurator);
        c.set(configurator);
        const Tractor::TractorConfiguration data = configurator.Data();
        EXPECT_EQ(c.read(data), c.expected) << c.name;
        EXPECT_EQ(updates, 2) << c.name;
        // The values no setter reaches keep their base.
        EXPECT_EQ(data.rotationSpeed, 0.3f) << c.name;
        EXPECT_EQ(data.timeBeforeHeat, 1.25f) << c.name;
        EXPECT_EQ(data.heatDuration, 0.75f) << c.name;
    }
}

}  // namespace
}  // namespace TractorTest
