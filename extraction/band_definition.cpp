#include "extraction/band_definition.h"

#include "base/program.h"

namespace extraction {

BandDefinition::BandDefinition(const std::string& path, const char* remarks) : remarks_(remarks) {
  if (!file_.open(path)) base::fail("Cannot open output file %s\n", path.c_str());
}

void BandDefinition::procedure(const std::string& word) {
  file_.printf("%s       :name of optimization program Orvan or Marlo\n", word.c_str());
}

void BandDefinition::series_count(int count) {
  file_.printf("%i       :number of variables without observation to calculate 95PPU\n\n", count);
}

void BandDefinition::series_name(const std::string& name) { file_.printf("%s\n", name.c_str()); }

void BandDefinition::finish(long steps) {
  file_.put("\n\n");
  file_.printf("%li       :number of simulation time steps\n\n\n\n\n", steps);
  file_.put(remarks_);
  file_.close();
}

}  // namespace extraction
