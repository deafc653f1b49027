// The payment pace: the shrinking cooldown after each batch and the checked reading of its three times.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/JsonFieldReader.h"
#include "game/stations/PaymentConfig.h"
#include "tests/support/EngineFixture.h"

namespace {

struct CooldownCase {
    float defaultTime, step, minTime;
    int paymentNumber;
    float expected;
};

class CooldownTable : public ::testing::TestWithParam<CooldownCase> {};

TEST_P(CooldownTable, ShrinksByOneStepPerBatchWithinTheBounds) {
    const CooldownCase& c = GetParam();
    const Tractor::PaymentConfig pace(c.defaultTime, c.step, c.minTime);
    EXPECT_FLOAT_EQ(pace.CalculateCooldownTime(c.paymentNumber), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    PaymentConfig, CooldownTable,
    ::testing::Values(
        // The example asset: 0.5, 0.45, 0.4, ... and the floor of 0.1 from the ninth batch (n = 8) on.
        CooldownCase{0.5f, 0.05f, 0.1f, 0, 0.5f}, CooldownCase{0.5f, 0.05f, 0.1f, 1, 0.45f},
        CooldownCase{0.5f, 0.05f, 0.1f, 2, 0.4f}, CooldownCase{0.5f, 0.05f, 0.1f, 7, 0.15f},
        CooldownCase{0.5f, 0.05f, 0.1f, 8, 0.1f}, CooldownCase{0.5f, 0.05f, 0.1f, 40, 0.1f},
        // No progression: every wait is the default.
        CooldownCase{0.5f, 0.0f, 0.1f, 0, 0.5f}, CooldownCase{0.5f, 0.0f, 0.1f, 25, 0.5f},
        // A negative step would lengthen the waits: the default caps them.
        CooldownCase{0.5f, -0.1f, 0.1f, 3, 0.5f},
        // Bounds that cross: the minimum wins.
        CooldownCase{0.2f, 0.05f, 0.3f, 0, 0.3f}));

class PaymentConfigReading : public NorixTest::EngineFixture {};

TEST_F(PaymentConfigReading, ReadsTheThreeTimesInOrder) {
    Tractor::PaymentConfig pace;
    const Norix::Json fields = Norix::JsonFieldReader::Parse(
        R"({"defaultCooldownTime":0.8,"stepProgression":0.1,"minCooldownTime":0.2})");
    Norix::JsonFieldReader reader(fields);
    pace.VisitFields(reader);
    EXPECT_FLOAT_EQ(pace.DefaultCooldownTime(), 0.8f);
    EXPECT_FLOAT_EQ(pace.StepProgression(), 0.1f);
    EXPECT_FLOAT_EQ(pace.MinCooldownTime(), 0.2f);
    EXPECT_FLOAT_EQ(pace.CalculateCooldownTime(3), 0.5f);
}

TEST_F(PaymentConfigReading, ATimeThatIsNotANumberKeepsItsDefaultWithAWarning) {
    Tractor::PaymentConfig pace;
    const Norix::Json fields =
        Norix::JsonFieldReader::Parse(R"({"defaultCooldownTime":null,"minCooldownTime":0.2})");
    Norix::JsonFieldReader reader(fields);
    pace.VisitFields(reader);
    EXPECT_FLOAT_EQ(pace.DefaultCooldownTime(), 0.5f);
    EXPECT_FLOAT_EQ(pace.MinCooldownTime(), 0.2f);
    EXPECT_TRUE(std::isfinite(pace.CalculateCooldownTime(0)));
    EXPECT_TRUE(Logs().Contains(
        Norix::LogLevel::Warning,
        "Tractor.PaymentConfig \"\": defaultCooldownTime is not a finite number; using 0.5."));
}

}  // namespace
