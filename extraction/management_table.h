// The model's management output as the crop-yield programs read it: the harvest records.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "base/text_reader.h"

namespace extraction {

/// The harvest operations a program takes: "HARVEST" (the first word of "HARVEST ONLY") and
/// "HARV/KILL", or "HARV/KILL" only.
enum class Harvests { both, final_only };

/// One counted record: a harvest of a crop the program names.
struct HarvestRecord {
  int subbasin = 0;
  int hru = 0;          ///< within its subbasin; only logged
  int year = 0;
  float area = 0.0f;
  float yield = 0.0f;
  std::string_view crop;  ///< valid until the next call on the table
};

/// Reads the management output forward, each record line whole: subbasin, HRU, year, two
/// integers, area, crop name, operation, then numbers. The yield is the 8th word after
/// "HARV/KILL" and the 9th after "HARVEST" ("ONLY" counts as one).
class ManagementTable {
 public:
  static constexpr int kHeaderLines = 5;

  /// Opens the table and skips its header; false when it cannot be opened.
  bool open(const std::string& path);
  /// True when a line of at least eight words (an operation record) follows the header; the
  /// table is read up to it, and next() still returns every record from the first.
  bool holds_a_record();
  /// The next record whose operation is taken and whose crop `named` accepts; false at the end.
  /// A line with fewer than eight words, or whose crop or operation does not match, is passed
  /// over. A counted record whose numbers or yield cannot be read ends the program with failure
  /// ("ERROR!! no value in model table <path> at line <n>").
  bool next(Harvests harvests, const std::function<bool(std::string_view)>& named, HarvestRecord& record);

 private:
  base::TextReader in_;
  std::string path_;
  bool held_ = false;       // the current line is still to be consumed
  size_t held_length_ = 0;
};

}  // namespace extraction
