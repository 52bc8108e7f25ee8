// The stand-in model's inputs: the control file file.cio, the layout standin.cfg and the
// parameters standin.par.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace swat {

/// A failure that ends the run; the message is printed as it stands.
struct RunError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Print codes of file.cio.
enum PrintCode { kMonthly = 0, kDaily = 1, kYearly = 2 };

/// What file.cio gives: years, first year, print code, years not printed.
struct Control {
  int years = 0;        // NBYR
  int first_year = 0;   // IYR
  int print_code = 0;   // IPRINT
  int skip_years = 0;   // NYSKIP
};

/// The output tables the stand-in can write, in the order of this list.
enum Table { kReach, kSubbasin, kHru, kSediment, kReservoir, kSoilWater, kManagement, kTableCount };
/// File name of a table ("output.rch", ...).
const char* table_file(Table table);

/// What standin.cfg gives: units and the tables to write.
struct Layout {
  int subbasins = 0;
  int hrus_per_subbasin = 0;
  int reservoirs = 0;
  int layers = 0;  // soil layers of the first HRU
  bool wanted[kTableCount] = {};
  bool hourly = false;  // "hourly": the hourly reach files, one per subbasin
};

/// standin.par: the four calibrated parameters, defaults when not given.
struct Parameters {
  double runoff_coef = 0.3;
  double recession_k = 0.2;
  double baseflow_share = 0.4;
  double storage_mm = 50;
};

/// Readers; each throws RunError with the console message when its file fails.
Control read_control(const std::string& path = "file.cio");
Layout read_layout(const std::string& path = "standin.cfg");
/// A missing file gives the defaults; unknown names are ignored.
Parameters read_parameters(const std::string& path = "standin.par");

/// Leap years of the Gregorian calendar.
inline bool is_leap(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }
inline int days_in_year(int year) { return is_leap(year) ? 366 : 365; }

}  // namespace swat
