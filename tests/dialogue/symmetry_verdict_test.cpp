// The three symmetry verdicts of a matrix.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "dialogue/matrix_dialogue.h"
#include "harness/case_name.h"
#include "harness/dialogue.h"

namespace symcheck {
namespace {

using harness::PrintTo;

// Checks symmetry_verdict directly, without input or output. Each case starts from a symmetric
// matrix, overwrites a few elements and compares the texts of passes 1, 2 and 3 with the expected
// ones. Changing one side of a mirror pair is enough to break it, and the cases use both sides.
struct Change {
  // Row and column count from one, up to matrix_order.
  int row;
  int column;
  std::int16_t value;
};

struct VerdictCase {
  const char* name;
  // Applied in order to a fresh matrix; an empty list leaves it symmetric.
  std::vector<Change> changes;
  std::vector<std::string> verdicts;
};

// A symmetric matrix with distinct mirror pairs: a[r,c] = a[c,r] = 10r + c for r <= c.
Matrix symmetric_matrix() {
  Matrix m{};
  for (int r = 1; r <= matrix_order; ++r) {
    // Starting at the diagonal visits each mirror pair once. Elements (2,3) and (3,2) both get 23,
    // and no other pair holds that value, so comparing the wrong elements would show.
    for (int c = r; c <= matrix_order; ++c) {
      m.at(r, c) = static_cast<std::int16_t>(10 * r + c);
      m.at(c, r) = m.at(r, c);
    }
  }
  return m;
}

std::string text_of(CountedString text) {
  // The length comes from the string itself, so no terminating zero is needed.
  return std::string(reinterpret_cast<const char*>(text.characters), text.length);
}

// No line ends here, unlike in the whole runs: the verdict is the bare text.
const std::string symmetric = harness::dialogue::symmetric;
const std::string differs_1 = harness::dialogue::differs_at_first;
const std::string differs_2 = harness::dialogue::differs_at_second;
const std::string differs_3 = harness::dialogue::differs_at_third;

class SymmetryVerdict : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(SymmetryVerdict, ReportsTheFirstDifferenceOfEachPass) {
  Matrix m = symmetric_matrix();
  for (const Change& change : GetParam().changes) m.at(change.row, change.column) = change.value;
  const std::vector<std::string> verdicts = {text_of(symmetry_verdict(m, 1)),
                                             text_of(symmetry_verdict(m, 2)),
                                             text_of(symmetry_verdict(m, 3))};
  EXPECT_EQ(verdicts, GetParam().verdicts);
}

// The single-pair cases fix which pair each pass reports and as what: pass 1 gives differs_1 for
// (1,2) and differs_2 for (2,4), pass 2 gives them for (1,3) and (3,4), and pass 3 gives differs_1
// for (1,4). Pair (2,3) is differs_3 in all three. The combined cases fix the order: with (3,4)
// and (2,3) both broken, pass 2 stops at differs_2 while passes 1 and 3 go on to differs_3.
// Diagonal changes have no effect.
INSTANTIATE_TEST_SUITE_P(
    Cases, SymmetryVerdict,
    ::testing::Values(
        VerdictCase{"Symmetric", {}, {symmetric, symmetric, symmetric}},
        VerdictCase{"AnyDiagonal",
                    {{1, 1, -5}, {2, 2, 900}, {3, 3, 0}, {4, 4, 32767}},
                    {symmetric, symmetric, symmetric}},
        VerdictCase{"Pair12", {{1, 2, 99}}, {differs_1, symmetric, symmetric}},
        VerdictCase{"Pair13", {{3, 1, 99}}, {symmetric, differs_1, symmetric}},
        VerdictCase{"Pair14", {{1, 4, 99}}, {symmetric, symmetric, differs_1}},
        VerdictCase{"Pair24", {{4, 2, 99}}, {differs_2, symmetric, symmetric}},
        VerdictCase{"Pair34", {{3, 4, 99}}, {symmetric, differs_2, symmetric}},
        VerdictCase{"Pair23", {{2, 3, 99}}, {differs_3, differs_3, differs_3}},
        VerdictCase{"Pairs12And24", {{2, 1, 99}, {2, 4, 98}}, {differs_1, symmetric, symmetric}},
        VerdictCase{"Pairs13And23", {{1, 3, 99}, {3, 2, 98}}, {differs_3, differs_1, differs_3}},
        VerdictCase{"Pairs34And23", {{4, 3, 99}, {2, 3, 98}}, {differs_3, differs_2, differs_3}},
        VerdictCase{"EveryPair",
                    {{1, 2, 1}, {1, 3, 2}, {1, 4, 3}, {2, 3, 4}, {2, 4, 5}, {3, 4, 6}},
                    {differs_1, differs_1, differs_1}}),
    [](const ::testing::TestParamInfo<VerdictCase>& param) {
      return std::string(param.param.name);
    });

}  // namespace
}  // namespace symcheck
