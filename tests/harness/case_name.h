// The one case printer: a row of a parameterised table goes by its `name` field (or the name_of
// its table gives it), in the test names and when gtest prints the row. A test file brings the printer in beside its rows with
// `using harness::PrintTo;` (gtest finds it through the rows' namespace) and names its
// instantiations with harness::case_name.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace harness {

template <typename Case>
concept NamedCase = requires(const Case& row) {
  { row.name } -> std::convertible_to<std::string>;
};

// A row whose name is made from its fields by a name_of found beside it.
template <typename Case>
concept CaseNamedByFunction = !NamedCase<Case> && requires(const Case& row) {
  { name_of(row) } -> std::convertible_to<std::string>;
};

template <NamedCase Case>
void PrintTo(const Case& row, std::ostream* out) {
  *out << row.name;
}

template <CaseNamedByFunction Case>
void PrintTo(const Case& row, std::ostream* out) {
  *out << name_of(row);
}

template <NamedCase Case>
std::string case_name(const ::testing::TestParamInfo<Case>& row) {
  return row.param.name;
}

}  // namespace harness

// The shared tables' rows are printed by name too.
namespace harness::cases {
using harness::PrintTo;
}  // namespace harness::cases
namespace final_wait {
using harness::PrintTo;
}  // namespace final_wait
