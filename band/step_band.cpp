#include "step_band.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace band {
namespace {

// Unsigned keys in the order of the floats: the sign bit flipped for positive values, every bit
// flipped for negative ones (-0 sorts before +0, which compare equal and band alike).
inline uint32_t key_of(float x) {
  uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return (bits & 0x80000000u) ? ~bits : bits | 0x80000000u;
}

inline float float_of(uint32_t key) {
  const uint32_t bits = (key & 0x80000000u) ? key & 0x7FFFFFFFu : ~key;
  float x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

// Least-significant-digit radix sort of NaN-free values, three passes of 11 bits; a pass whose
// digit is the same for every value is skipped.
void radix_sort(float* DATA, int N) {
  static thread_local std::vector<uint32_t> a, b;
  a.resize(N);
  b.resize(N);
  for (int i = 0; i < N; ++i) a[i] = key_of(DATA[i]);
  for (int shift = 0; shift < 32; shift += 11) {
    uint32_t count[2048] = {};
    for (int i = 0; i < N; ++i) ++count[(a[i] >> shift) & 2047u];
    if (count[(a[0] >> shift) & 2047u] == static_cast<uint32_t>(N)) continue;
    uint32_t sum = 0;
    for (uint32_t& c : count) {
      const uint32_t here = c;
      c = sum;
      sum += here;
    }
    for (int i = 0; i < N; ++i) b[count[(a[i] >> shift) & 2047u]++] = a[i];
    a.swap(b);
  }
  for (int i = 0; i < N; ++i) DATA[i] = float_of(a[i]);
}

}  // namespace

void CALL_Sort(float* DATA, int N) {
  bool has_nan = false;
  for (int i = 0; i < N; ++i) has_nan |= std::isnan(DATA[i]);
  if (!has_nan) {
    if (N > 64)
      radix_sort(DATA, N);
    else
      std::sort(DATA, DATA + N);
    return;
  }
  for (int i = 0; i + 1 < N; ++i)
    for (int j = i + 1; j < N; ++j)
      if (DATA[j] < DATA[i]) std::swap(DATA[i], DATA[j]);
}

namespace {

// The point where the cumulative percentage first reaches `percent`; NaN when it never does.
float point(const float (&p)[11], const float (&c)[11], double percent) {
  for (int k = 1; k <= 10; ++k) {
    if (p[k] >= percent) {
      const float slope = (p[k] - p[k - 1]) / (c[k] - c[k - 1]);
      return static_cast<float>(static_cast<double>(c[k - 1]) + (percent - p[k - 1]) / slope);
    }
  }
  return std::numeric_limits<float>::quiet_NaN();
}

}  // namespace

StepBand CALL_Histogram(const float* DATA, int N) {
  float sum = 0.0f;
  for (int i = 0; i < N; ++i) sum += DATA[i];
  const float mean = sum / static_cast<float>(N);
  const float min = DATA[0];
  const float max = DATA[N - 1];
  const float w = (max - min) / 10.0f;
  const float h = w / 2.0f;
  if (h == 0.0f) return {mean, mean, mean};

  float c[11], u[11];
  c[0] = min;
  c[1] = min + h;
  for (int k = 2; k <= 10; ++k) c[k] = c[k - 1] + w;
  u[0] = min;
  u[1] = min + w;
  for (int k = 2; k <= 10; ++k) u[k] = u[k - 1] + w;
  u[10] = max;

  int count[11] = {};
  int j = 0;
  for (int k = 1; k <= 10; ++k)
    while (j < N && static_cast<double>(DATA[j]) <= static_cast<double>(u[k]) + 1e-7) {
      ++count[k];
      ++j;
    }

  float p[11];
  p[0] = 0.0f;
  for (int k = 1; k <= 10; ++k)
    p[k] = static_cast<float>(p[k - 1] + count[k] * 100.0 / N);

  return {point(p, c, 2.5), mean, point(p, c, 97.5)};
}

StepBand step_band(float* DATA, int N) {
  bool all_zero = true;
  for (int i = 0; i < N && all_zero; ++i) all_zero = DATA[i] == 0.0f;
  if (all_zero) return {};
  CALL_Sort(DATA, N);
  return CALL_Histogram(DATA, N);
}

}  // namespace band
