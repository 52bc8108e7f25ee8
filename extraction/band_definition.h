// Band definition files: what an extraction program without observations leaves for the band
// program of its kind (procedure word, series names, steps per block).
#pragma once
#include <string>

#include "base/out_file.h"

namespace extraction {

/// The last line of a band definition file, which differs between the families.
inline constexpr const char* kSlashRemarks = "// Remarks\n";
inline constexpr const char* kColonRemarks = ":: Remarks\n";

/// A band definition file written piece by piece as a run goes, so that a run that fails
/// leaves the lines written so far:
///   "<word>       :name of optimization program Orvan or Marlo\n"
///   "<n>       :number of variables without observation to calculate 95PPU\n\n"
///   one "<series file name>\n" per series
///   "\n\n"
///   "<steps>       :number of simulation time steps\n\n\n\n\n"
///   the remarks line.
/// Only the word, the count, the names and the step count are data; the rest is comment.
/// The file is created by create(), once the program has checked its inputs: lines given
/// before are held until then, and a run that fails before it leaves the file as it was.
class BandDefinition {
 public:
  /// The file at `path`; `remarks` is kSlashRemarks or kColonRemarks. Nothing is created yet.
  BandDefinition(const std::string& path, const char* remarks);

  /// Creates the file (emptied) with the lines held so far; an open that fails ends the
  /// program with "Cannot open output file <path>".
  void create();
  /// Line 1: the procedure word as read.
  void procedure(const std::string& word);
  /// Line 2 and the empty line after it: the number of series.
  void series_count(int count);
  /// One series file name, without its folder.
  void series_name(const std::string& name);
  /// The tail with the steps of every block, then the file is closed (and checked); created
  /// first when create() was not called.
  void finish(long steps);

 private:
  void put(const std::string& text);

  std::string path_;
  base::OutFile file_;
  std::string held_;  // lines given before create()
  bool created_ = false;
  const char* remarks_;
};

}  // namespace extraction
