// Stand-in parameter editor: carries the values of model.in into the stand-in model's
// parameter file standin.par, keeping the parameters that model.in does not name.
#include <string>
#include <utility>
#include <vector>

#include "base/out_file.h"
#include "base/program.h"
#include "base/text_reader.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Reads "name value" pairs; false when the file cannot be opened.
bool read_pairs(const char* path, Pairs& pairs) {
  base::TextReader in;
  if (!in.open(path)) return false;
  std::string name, value;
  while (in.read_word(name) && in.read_word(value)) {
    pairs.emplace_back(name, value);
    in.skip_line();
  }
  return true;
}

int run() {
  Pairs changes;
  if (!read_pairs("model.in", changes)) base::fail("Cannot open input file  model.in\n");
  for (const auto& [name, value] : changes) {
    float v = 0;
    if (base::parse_float(value, v) != value.size()) base::fail("model.in: %s has no numeric value\n", name.c_str());
  }
  Pairs current;
  read_pairs("standin.par", current);
  for (const auto& change : changes) {
    bool found = false;
    for (auto& entry : current)
      if (entry.first == change.first) {
        entry.second = change.second;
        found = true;
      }
    if (!found) current.push_back(change);
  }
  base::OutFile out;
  if (!out.open("standin.par")) base::fail("Cannot open output file standin.par\n");
  for (const auto& [name, value] : current) out.printf("%s %s\n", name.c_str(), value.c_str());
  base::say(" parameter editor: %zu values written\n", changes.size());
  return 0;
}

}  // namespace

int main() { base::run_program(run); }
