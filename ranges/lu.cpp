/*
 * Crout LU decomposition with implicit scaled partial pivoting, and the matching substitution.
 * LUdecompose overwrites m with L below the diagonal (its unit diagonal implied) and U on and
 * above it. It records in permutation the row swapped into each position. LUbacksub takes that m
 * and permutation unchanged and turns b in place into the solution of the original system.
 */
#include "lu.h"

#include <cmath>

namespace ranges {

bool LUdecompose(std::vector<int>& permutation, Matrix& m) {
  const int n = m.n;
  std::vector<double> scale(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    double big = 0.0;
    for (int j = 0; j < n; ++j)
      if (std::fabs(m(i, j)) > big) big = std::fabs(m(i, j));
    // A row of zeros makes the matrix singular. False is returned before permutation or any entry
    // of m is changed.
    if (big == 0.0) return false;
    scale[static_cast<size_t>(i)] = 1.0 / big;
  }
  permutation.assign(static_cast<size_t>(n), 0);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < j; ++i) {
      double sum = m(i, j);
      for (int k = 0; k < i; ++k) sum -= m(i, k) * m(k, j);
      m(i, j) = sum;
    }
    double big = 0.0;
    int pivot = j;
    for (int i = j; i < n; ++i) {
      double sum = m(i, j);
      for (int k = 0; k < j; ++k) sum -= m(i, k) * m(k, j);
      m(i, j) = sum;
      const double measure = scale[static_cast<size_t>(i)] * std::fabs(sum);
      if (measure >= big) {
        big = measure;
        pivot = i;
      }
    }
    if (pivot != j) {
      for (int k = 0; k < n; ++k) std::swap(m(pivot, k), m(j, k));
      scale[static_cast<size_t>(pivot)] = scale[static_cast<size_t>(j)];
    }
    permutation[static_cast<size_t>(j)] = pivot;
    // A zero pivot becomes a tiny value so that the divisions below and in LUbacksub stay finite.
    if (m(j, j) == 0.0) m(j, j) = 1e-20;
    if (j != n - 1) {
      const double factor = 1.0 / m(j, j);
      for (int i = j + 1; i < n; ++i) m(i, j) *= factor;
    }
  }
  return true;
}

void LUbacksub(const std::vector<int>& permutation, std::vector<double>& b, const Matrix& m) {
  const int n = m.n;
  int first = -1;  // the first row whose sum is not zero
  for (int i = 0; i < n; ++i) {
    const size_t p = static_cast<size_t>(permutation[static_cast<size_t>(i)]);
    double sum = b[p];
    b[p] = b[static_cast<size_t>(i)];
    // Rows before the first nonzero right-hand value add nothing, so their products are skipped.
    if (first >= 0) {
      for (int j = first; j < i; ++j) sum -= m(i, j) * b[static_cast<size_t>(j)];
    } else if (sum != 0.0) {
      first = i;
    }
    b[static_cast<size_t>(i)] = sum;
  }
  for (int i = n - 1; i >= 0; --i) {
    double sum = b[static_cast<size_t>(i)];
    for (int j = i + 1; j < n; ++j) sum -= m(i, j) * b[static_cast<size_t>(j)];
    b[static_cast<size_t>(i)] = sum / m(i, i);
  }
}

}  // namespace ranges
