// Table rows of the parameterised stream tests go by the `name` field: in the test names, and
// when gtest prints a row.
#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace symcheck::testing {

template <typename Case>
std::string case_name(const ::testing::TestParamInfo<Case>& row) {
  return row.param.name;
}

// In the unnamed namespace of each test file, where its rows live, so gtest finds it for them.
namespace {
template <typename Case>
requires requires(const Case& row) {
  row.name;
}
void PrintTo(const Case& row, std::ostream* out) {
  *out << row.name;
}
}  // namespace

}  // namespace symcheck::testing
