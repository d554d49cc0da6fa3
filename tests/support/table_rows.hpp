#pragma once
// Tables of cases as parameterised tests: each row runs in a fresh fixture of its own and carries
// its name into the test's name, so ctest lists the rows and a failure says which row it was.
// A row type says its name through a PrintTo (`void PrintTo(const Case& c, std::ostream* os)`),
// which gtest also shows beside the test's name; without one a row prints as its bytes.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace test_support {

// Test names hold letters, digits and underscores only: every other run of characters becomes
// one underscore ("a match on row 8: after 1 s" -> "a_match_on_row_8_after_1_s").
inline std::string testName(std::string_view text) {
    std::string out;
    bool gap = false;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80 && std::isalnum(c)) {
            if (gap && !out.empty()) out += '_';
            out += static_cast<char>(c);
            gap = false;
        } else {
            gap = true;
        }
    }
    return out;
}

// The name generator of INSTANTIATE_TEST_SUITE_P: each row is named as it prints.
struct RowName {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        return testName(::testing::PrintToString(info.param));
    }
};

// A fixture that takes one row of a table: `using BannerSize = WithRow<MenuTest, BannerCase>;`.
template <class Fixture, class Row>
class WithRow : public Fixture, public ::testing::WithParamInterface<Row> {};

}  // namespace test_support
