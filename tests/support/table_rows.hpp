#pragma once
// Tables of cases as parameterised tests: each row runs in a fresh fixture of its own and carries
// its name into the test's name, so ctest lists the rows and a failure says which row it was.
// A row type also gets a PrintTo that prints its name: ctest's list shows the printed row after the
// test's name, which would otherwise be the row's bytes.

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <type_traits>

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

// The name generator of INSTANTIATE_TEST_SUITE_P: names each row after its text field `Field`
// (`NamedBy<&Case::what>{}`), or after the row itself where the rows are texts (`NamedBy<>{}`).
template <auto Field = nullptr>
struct NamedBy {
    template <class Row>
    std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
        if constexpr (std::is_null_pointer_v<decltype(Field)>)
            return testName(info.param);
        else
            return testName(info.param.*Field);
    }
};

// A fixture that takes one row of a table: `using Widths = WithRow<MenuTest, WidthCase>;`.
template <class Fixture, class Row>
class WithRow : public Fixture, public ::testing::WithParamInterface<Row> {};

}  // namespace test_support
