// LU decomposition (Crout, implicit partial pivoting) and the solution for one right-hand side.
#pragma once
#include <cstddef>
#include <vector>

namespace ranges {

/// A square double matrix, row-major, indices from 0.
struct Matrix {
  int n = 0;
  std::vector<double> a;
  explicit Matrix(int order = 0) : n(order), a(static_cast<std::size_t>(order) * static_cast<std::size_t>(order), 0.0) {}
  double& operator()(int r, int s) { return a[static_cast<std::size_t>(r) * static_cast<std::size_t>(n) + static_cast<std::size_t>(s)]; }
  double operator()(int r, int s) const { return a[static_cast<std::size_t>(r) * static_cast<std::size_t>(n) + static_cast<std::size_t>(s)]; }
};

/// Decomposes `m` in place into its LU factors with row interchanges; `permutation` receives
/// the pivot row (from 0) chosen for each column. Among equal pivot measures the last row wins;
/// a zero diagonal element after pivoting becomes 1e-20. False, with `m` untouched, when a row
/// is entirely zero (the matrix is singular).
bool LUdecompose(std::vector<int>& permutation, Matrix& m);

/// Solves the decomposed system for the right-hand side `b` (m.n values) in place.
void LUbacksub(const std::vector<int>& permutation, std::vector<double>& b, const Matrix& m);

}  // namespace ranges
