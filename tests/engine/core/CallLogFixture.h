// A scenario fixture whose test components write their callbacks to one list ("A.Update"), to check the order.
#pragma once

#include <string>
#include <vector>

#include "tests/support/EngineFixture.h"

namespace NorixTest {

class CallLogFixture : public EngineFixture {
public:
    // Appends "tag.what" to the running test's list.
    static void Record(const std::string& tag, const char* what) { current_->push_back(tag + "." + what); }

protected:
    void SetUp() override {
        EngineFixture::SetUp();
        current_ = &calls;
    }
    void TearDown() override {
        EngineFixture::TearDown();  // destruction callbacks may still record
        current_ = nullptr;
    }

    std::vector<std::string> calls;

private:
    static inline std::vector<std::string>* current_ = nullptr;
};

}  // namespace NorixTest
