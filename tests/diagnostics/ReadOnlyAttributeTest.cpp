// Fields marked read-only are shown (written) but never set from data.
#include <gtest/gtest.h>

#include "diagnostics/DebuggerComponent.h"
#include "engine/scene/JsonFieldReader.h"
#include "engine/scene/JsonFieldWriter.h"

namespace DiagnosticsTest {
namespace {

// Writes a default DebuggerComponent as JSON, then reads conflicting values for three of its
// fields back into the same object. The read must still report success, yet fileName, state and
// keepOldVersion must keep the defaults shown by the written text.
TEST(ReadOnlyAttribute, DataShowsTheFieldButDoesNotSetIt) {
    General::DebuggerComponent debugger;
    EXPECT_EQ(Norix::ToJson(debugger),
              R"({"fileName":"Debugger.txt","space":" ","state":false,"path":"","keepOldVersion":true})");
    ASSERT_TRUE(Norix::FromJson(R"({"fileName":"Other.txt","state":true,"keepOldVersion":false})", debugger));
    EXPECT_EQ(debugger.fileName, "Debugger.txt");
    EXPECT_FALSE(debugger.state);
    EXPECT_FALSE(debugger.keepOldVersion);
}

}  // namespace
}  // namespace DiagnosticsTest
