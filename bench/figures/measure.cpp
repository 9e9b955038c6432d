// Medians, percentiles and paired measurements.
#include "figures/measure.h"

#include <algorithm>
#include <cmath>

namespace bench {

// Reduces repeated measurements to single figures. measure_pairs runs the two callbacks in turn
// and hands both lists to pair_up, which takes the median of each side and of the ratios. Median
// and percentile sort their own copy of the values, so a caller's order survives, and both give 0
// for an empty list.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  if (values.size() % 2 == 1) return values[middle];
  return (values[middle - 1] + values[middle]) / 2;
}

double percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  // With 4 values and a fraction of 0.5 the rank is 2, so the second smallest is returned, not a
  // mean.
  const double rank = std::ceil(fraction * static_cast<double>(values.size()));
  // A fraction of 0 gives rank 0, and subtracting 1 from that would wrap the unsigned index.
  const std::size_t index = rank < 1 ? 0 : static_cast<std::size_t>(rank) - 1;
  return values[std::min(index, values.size() - 1)];
}

PairedFigure pair_up(const std::vector<double>& a, const std::vector<double>& b) {
  PairedFigure figure;
  const std::size_t count = std::min(a.size(), b.size());
  std::vector<double> ratios;
  // A pair whose b is 0 gives no ratio, but it still counts in both medians and in pairs.
  for (std::size_t i = 0; i < count; ++i)
    if (b[i] > 0) ratios.push_back(a[i] / b[i]);
  figure.median_a = median(std::vector<double>(a.begin(), a.begin() + count));
  figure.median_b = median(std::vector<double>(b.begin(), b.begin() + count));
  figure.median_ratio = median(ratios);
  figure.pairs = static_cast<int>(count);
  return figure;
}

std::optional<PairedFigure> measure_pairs(int pairs, int warm_up,
                                          const std::function<std::optional<double>()>& measure_a,
                                          const std::function<std::optional<double>()>& measure_b) {
  for (int i = 0; i < warm_up; ++i) {
    // Warm-up times are dropped, but a failure here still ends the whole measurement.
    if (!measure_a() || !measure_b()) return std::nullopt;
  }
  std::vector<double> a;
  std::vector<double> b;
  for (int i = 0; i < pairs; ++i) {
    const std::optional<double> first = measure_a();
    const std::optional<double> second = measure_b();
    if (!first || !second) return std::nullopt;
    a.push_back(*first);
    b.push_back(*second);
  }
  return pair_up(a, b);
}

}  // namespace bench
