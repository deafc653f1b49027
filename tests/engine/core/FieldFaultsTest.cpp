// Faults of a record read from outside: one per field, a later correction of the same field updating what it
// holds, and a field inside one already at fault not told again.
#include <gmock/gmock.h>

#include "engine/core/FieldFaults.h"

namespace {

using Norix::FieldFaults;

TEST(FieldFaultsTest, OneEntryPerFieldAndNoneForFieldsInsideOneAtFault) {
    FieldFaults faults;
    faults.Add("amounts.speed", "expected a number, found a string");
    faults.Add("amounts.speed", "0 is out of range", "1");
    faults.Add("upgrades", "missing");
    faults.Add("upgrades.levels.speed", "100 is too high", "0");
    faults.Add("upgrades[2]", "missing");
    faults.Add("upgradesModel", "missing");

    ASSERT_EQ(faults.Entries().size(), 3u);
    EXPECT_EQ(FieldFaults::Describe("Save file s", faults.Entries()[0]),
              "Save file s, field amounts.speed: expected a number, found a string; 1 is used instead.");
    EXPECT_EQ(FieldFaults::Describe("Save file s", faults.Entries()[1]),
              "Save file s, field upgrades: missing; its default is used instead.");
    EXPECT_EQ(faults.Entries()[2].path, "upgradesModel");
}

}  // namespace
