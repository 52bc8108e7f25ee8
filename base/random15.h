// The 15-bit generator every draw of the system uses: one sequence per process, never seeded.
#pragma once
#include <cstdint>

namespace base {

/// Linear congruential generator: state starts at 1, returns values 0..32767.
class Random15 {
 public:
  static constexpr int kMax = 32767;
  int next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 32767u);
  }
 private:
  std::uint32_t state_ = 1;
};

/// The process's generator (the first draws are 41, 18467, 6334, 26500).
int rand15();

}  // namespace base
