// Series files read block by block: the first byte gives the rows a block holds.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_project.h"
#include "scoring/series_block.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  fuzz::enter_project();
  const int rows = data[0] % 16;
  fuzz::write_file("Orvan.OUT/series.txt", data + 1, size - 1);
  scoring::SeriesBlockReader reader;
  if (!reader.open("Orvan.OUT/series.txt")) return 0;
  std::vector<int> steps(rows + 1);
  std::vector<float> values(rows + 1);
  for (int block = 1; block <= 1000 && reader.read_block(block, rows, steps.data(), values.data()); ++block) {
  }
  return 0;
}
