/*
 * Writes a band definition file piece by piece: put() appends text to held_ until create() opens
 * the file, then writes straight to it, with created_ choosing between the two.
 */
#include "extraction/band_definition.h"

#include "base/out_file.h"
#include "base/program.h"

namespace extraction {

BandDefinition::BandDefinition(const std::string& path, const char* remarks) : path_(path), remarks_(remarks) {}

void BandDefinition::create() {
  // A second call does nothing, so the file is opened and emptied only once.
  if (created_) return;
  if (!file_.open(path_)) base::fail("Cannot open output file %s\n", path_.c_str());
  created_ = true;
  // The held lines go out first, keeping the file in the order the pieces were given.
  file_.write(held_.data(), held_.size());
  held_.clear();
}

void BandDefinition::put(const std::string& text) {
  if (created_) file_.write(text.data(), text.size());
  else held_ += text;
}

void BandDefinition::procedure(const std::string& word) {
  put(base::format("%s       :name of optimization program Orvan or Marlo\n", word.c_str()));
}

void BandDefinition::series_count(int count) {
  put(base::format("%i       :number of variables without observation to calculate 95PPU\n\n", count));
}

void BandDefinition::series_name(const std::string& name) { put(name + "\n"); }

void BandDefinition::finish(long steps) {
  // A run that never called create() still gets its file here.
  create();
  put("\n\n");
  put(base::format("%li       :number of simulation time steps\n\n\n\n\n", steps));
  put(remarks_);
  file_.close();
}

}  // namespace extraction
