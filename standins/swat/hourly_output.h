// The hourly reach files: one per subbasin outlet, 24 lines per printed day, written when
// standin.cfg lists "hourly".
#pragma once
#include <string>
#include <vector>

#include "base/out_file.h"
#include "fortran_format.h"
#include "output_tables.h"

namespace swat {

/// File name of the hourly file of subbasin `s` (from 1): "hourly_<s>.rch".
std::string hourly_file(int s);

/// The hourly files of every subbasin, fed day by day. Inactive (writes nothing) unless the
/// layout asks for hourly output.
class HourlyReachFiles {
 public:
  HourlyReachFiles(const Control& control, const Layout& layout, const Watershed& model);
  /// Opens every file and writes its 6 header lines; throws RunError when one cannot be opened.
  void open();
  /// The 24 hours of a simulated day (nothing for a day of the skipped years).
  void add_day(const DayStamp& day);
  /// Flushes and closes every file; throws RunError on a write failure.
  void finish();

 private:
  struct File {
    base::OutFile out;
    FieldBuffer buffer{1 << 16};
  };
  const Control& control_;
  const Watershed& model_;
  bool active_;
  std::vector<File> files_;
};

}  // namespace swat
