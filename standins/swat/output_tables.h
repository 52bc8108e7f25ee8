// The model's output tables in their fixed layouts: header lines, one block of lines per unit
// and printed step, and the monthly, annual and average summaries the print code asks for.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "base/out_file.h"
#include "fortran_format.h"
#include "standin_inputs.h"
#include "watershed.h"

namespace swat {

/// Where a day stands in the calendar.
struct DayStamp {
  int year = 0;
  int doy = 0;          // 1..365/366
  int month = 0;        // 1..12
  bool month_end = false;
  bool year_end = false;
  bool printed = false;  // the year lies after the skipped years
};

/// One output table, fed day by day.
class OutputTable {
 public:
  OutputTable(Table table, const Control& control, const Watershed& model);
  virtual ~OutputTable() = default;
  /// Opens the file and writes its header; throws RunError when it cannot be opened.
  void open();
  /// Takes the model's state after a simulated day.
  virtual void add_day(const DayStamp& day) = 0;
  /// Writes what follows the last year; flushes and closes, throws RunError on a write failure.
  virtual void finish(int printed_years);

 protected:
  virtual void write_header() = 0;
  /// Hands the buffer to the file when it has grown large.
  void flush(bool force = false);

  Table table_;
  const Control& control_;
  const Watershed& model_;
  base::OutFile file_;
  FieldBuffer out_;
};

/// The tables that `layout` asks for, in a fixed order.
std::vector<std::unique_ptr<OutputTable>> make_tables(const Control& control, const Layout& layout,
                                                      const Watershed& model);

/// Month (1..12) of a day of the year.
int month_of(int doy, int year);
/// True when `doy` is the last day of its month.
bool is_month_end(int doy, int year);

}  // namespace swat
