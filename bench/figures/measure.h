// Figures from repeated measurements: medians, percentiles, and A/B pairs taken side by side.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "harness/process.h"

namespace bench {

using harness::now_seconds;  // seconds on the monotonic clock

double median(std::vector<double> values);
// The value below which the given fraction (0 to 1) of the values lie, by nearest rank.
double percentile(std::vector<double> values, double fraction);

// One figure of two subjects measured in turns, A B A B ..., so that the machine's drift and the
// neighbours' load fall on both alike.
struct PairedFigure {
  double median_a = 0;
  double median_b = 0;
  double median_ratio = 0;  // the median of a_i / b_i over the pairs
  int pairs = 0;
};

PairedFigure pair_up(const std::vector<double>& a, const std::vector<double>& b);

// Measures A and B alternately; a measurement gives nothing when it failed, and then the figure
// gives nothing either.
std::optional<PairedFigure> measure_pairs(int pairs, int warm_up,
                                          const std::function<std::optional<double>()>& measure_a,
                                          const std::function<std::optional<double>()>& measure_b);

}  // namespace bench
