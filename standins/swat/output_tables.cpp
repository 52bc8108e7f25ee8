/*
 * Builds the text output tables and the calendar helpers they use. OutputTable opens its file and
 * writes the header, then flushes its FieldBuffer after each step and closes in finish.
 * PeriodTable adds each printed day's values per unit into month, year and whole-run sums. It then
 * writes daily lines, or monthly, annual and average summaries, depending on the print code. Each
 * derived table supplies fill (that day's values) and write_line (layout). make_tables creates the
 * wanted tables. The caller runs open, then add_day for every day, then finish.
 */
#include "output_tables.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "management_output.h"

namespace swat {
namespace {

// Non-leap lengths; the calendar helpers add February's extra day when is_leap holds.
const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

enum Agg : unsigned char { kSum, kMean };  // how a variable's days make a month, a year, the average

// One printed step: a day, a month, a year or the average over the printed years.
struct Stamp {
  // mon holds the day of the year on day lines, the month on month lines and the year on annual
  // lines. It is 0 on average lines, which use years instead.
  enum Kind { day, month, annual, average } kind;
  int mon;    // day of the year, month or year
  int year;   // calendar year
  int years;  // printed years (average block)
  bool daily() const { return kind == day; }
};

// Right-justified in w characters; a longer label runs into its neighbours.
void label(FieldBuffer& out, const char* text, int w) {
  // Example: "MON" in 5 gives two blanks and then MON.
  int n = static_cast<int>(std::strlen(text));
  for (int i = n; i < w; ++i) out.ch(' ');
  out.text(text);
}

void labels(FieldBuffer& out, const char* const* names, int count, int w) {
  for (int k = 0; k < count; ++k) label(out, names[k], w);
}

// Numbered labels for the columns without a name of their own: prefix + column number + unit.
void numbered_labels(FieldBuffer& out, const char* prefix, int first, int last, const char* unit, int w) {
  char text[32];
  for (int k = first; k <= last; ++k) {
    // Example: prefix LOAD, k=8 and unit [kg] give LOAD08[kg], 10 characters in 12.
    std::snprintf(text, sizeof text, "%s%02d%s", prefix, k, unit);
    label(out, text, w);
  }
}

// Lines 1-8 of the reach, subbasin, HRU and reservoir tables.
void common_header(FieldBuffer& out, const char* title, const Control& c) {
  char text[160];
  out.text("1\n    stand-in watershed model\n\n");
  std::snprintf(text, sizeof text, "    Stand-in model output: %s\n", title);
  out.text(text);
  out.text("    Rain-runoff chain, one reach per subbasin, reservoirs on the first reaches\n");
  std::snprintf(text, sizeof text, "    First year %d, %d years simulated, %d not printed, print code %d\n",
                c.first_year, c.years, c.skip_years, c.print_code);
  out.text(text);
  out.text("\n\n");
}

// GIS code of an HRU: subbasin in 5 digits, HRU within it in 4.
void hru_gis(FieldBuffer& out, const Hru& hru) {
  char text[24];
  // Example: subbasin 12, HRU 3 prints as 000120003.
  std::snprintf(text, sizeof text, "%05d%04d", hru.subbasin, hru.in_subbasin);
  out.text(text);
}

// MON: the day, month or year of the step; on average lines the printed years as fW.1.
void mon_field(FieldBuffer& out, const Stamp& stamp, int w) {
  // Example: 10 printed years in width 5 print as " 10.0".
  if (stamp.kind == Stamp::average) out.f(stamp.years, w, 1);
  else out.i(stamp.mon, w);
}

// The labels of MON and AREA.
void mon_area_labels(FieldBuffer& out, int mon_w, int area_w) {
  label(out, "MON", mon_w);
  label(out, "AREA[km2]", area_w);
}

// Reach and sediment lines: "REACH ", RCH, GIS, MON, AREA e12.4, the variables e12.4.
void reach_labels(FieldBuffer& out, int rch_w) {
  // Six blanks line up with the "REACH " that starts each data line.
  out.text("      ");
  label(out, "RCH", rch_w);
  out.ch(' ');
  label(out, "GIS", 8);
  out.ch(' ');
  mon_area_labels(out, 5, 12);
}

void reach_line(FieldBuffer& out, int u, int rch_w, const Stamp& stamp, double area, const double* v, int count) {
  out.text("REACH ");
  out.i(u + 1, rch_w);
  out.ch(' ');
  // The unit number is written twice, as RCH and again as the 8-wide GIS code.
  out.i(u + 1, 8);
  out.ch(' ');
  mon_field(out, stamp, 5);
  out.e(area, 12, 4);
  for (int k = 0; k < count; ++k) out.e(v[k], 12, 4);
  out.end_line();
}

// A table whose units get one line per printed step, with monthly, annual and average
// summaries built from the days.
class PeriodTable : public OutputTable {
 public:
  // today_, month_, year_ and total_ each hold units×vars values, with value k of unit u at
  // u·vars+k. vars_ is computed from aggs_ after the move. This works only because aggs_ is
  // declared before vars_.
  PeriodTable(Table table, const Control& control, const Watershed& model, int units,
              std::vector<Agg> aggs, bool average_block)
      : OutputTable(table, control, model), units_(units), aggs_(std::move(aggs)),
        vars_(static_cast<int>(aggs_.size())), average_block_(average_block),
        today_(static_cast<size_t>(units_ * vars_)), month_(today_.size()), year_(today_.size()),
        total_(today_.size()), row_(static_cast<size_t>(vars_)) {}

  void add_day(const DayStamp& day) override {
    // Days of skipped years never reach the sums, so summaries cover printed days only.
    if (!day.printed) return;
    for (int u = 0; u < units_; ++u) fill(u, &today_[static_cast<size_t>(u * vars_)]);
    // In daily mode lines are written and the method returns before accumulating. years_ stays 0,
    // so no annual or average lines are ever written.
    if (control_.print_code == kDaily) {
      Stamp stamp{Stamp::day, day.doy, day.year, 0};
      for (int u = 0; u < units_; ++u) write_line(u, stamp, &today_[static_cast<size_t>(u * vars_)]);
      flush();
      return;
    }
    for (size_t i = 0; i < today_.size(); ++i) {
      month_[i] += today_[i];
      year_[i] += today_[i];
      total_[i] += today_[i];
    }
    ++month_days_;
    ++year_days_;
    ++total_days_;
    // Monthly lines are written only under the monthly print code, but the month sums are reset at
    // every month end either way.
    if (day.month_end) {
      if (control_.print_code == kMonthly) write_summary(Stamp{Stamp::month, day.month, day.year, 0}, month_, month_days_, 1);
      std::fill(month_.begin(), month_.end(), 0.0);
      month_days_ = 0;
    }
    // The annual line is written under every non-daily print code. years_ counts the years that
    // ended while printing.
    if (day.year_end) {
      write_summary(Stamp{Stamp::annual, day.year, day.year, 0}, year_, year_days_, 1);
      std::fill(year_.begin(), year_.end(), 0.0);
      year_days_ = 0;
      ++years_;
    }
  }

  void finish(int printed_years) override {
    // Needs at least one finished year, so a run ending mid-year without a year end writes no
    // average block. The label shows printed_years, while the division uses years_.
    if (control_.print_code != kDaily && average_block_ && years_ > 0)
      write_summary(Stamp{Stamp::average, 0, 0, printed_years}, total_, total_days_, years_);
    OutputTable::finish(printed_years);
  }

 protected:
  // Today's values of unit u (0..) into v[0..vars).
  virtual void fill(int u, double* v) = 0;
  // Writes the line of unit u for one step; v holds vars values.
  virtual void write_line(int u, const Stamp& stamp, const double* v) = 0;

 private:
  // Sums become sums per period (per year for the average), means divide by the days.
  void write_summary(const Stamp& stamp, const std::vector<double>& sums, long days, int years) {
    for (int u = 0; u < units_; ++u) {
      const double* s = &sums[static_cast<size_t>(u * vars_)];
      // Summed variables are divided by years, which is 1 for months and years, so they become
      // per-period and then per-year totals. Means are divided by days: a flow summed to 310 over
      // 31 days prints 10. days is at least 1, because the closing day is counted first.
      for (int k = 0; k < vars_; ++k) row_[static_cast<size_t>(k)] = aggs_[static_cast<size_t>(k)] == kSum ? s[k] / years : s[k] / days;
      write_line(u, stamp, row_.data());
    }
    flush();
  }

  int units_;
  std::vector<Agg> aggs_;
  int vars_;
  bool average_block_;
  std::vector<double> today_, month_, year_, total_, row_;
  long month_days_ = 0, year_days_ = 0, total_days_ = 0;
  int years_ = 0;
};

// The listed numbers count from 1: {1, 2, 3, 4, 7} turns indices 0–3 and 6 into means.
std::vector<Agg> aggs(int count, Agg all, std::initializer_list<int> means = {}) {
  std::vector<Agg> a(static_cast<size_t>(count), all);
  for (int k : means) a[static_cast<size_t>(k - 1)] = kMean;
  return a;
}

// ---- reach table: 46 variables, flows as means, the rest as sums
class ReachTable : public PeriodTable {
 public:
  static constexpr int kVars = 46;
  // Flows and the concentration are means; loads and sediment are sums.
  ReachTable(const Control& c, const Watershed& m)
      : PeriodTable(kReach, c, m, static_cast<int>(m.reaches().size()), aggs(kVars, kSum, {1, 2, 3, 4, 7}), true) {}

 protected:
  void write_header() override {
    common_header(out_, "reaches", control_);
    static const char* const names[] = {"FLOW_IN[m3/s]", "FLOW_OUT[m3/s]", "EVAP[m3/s]", "TLOSS[m3/s]",
                                        "SED_IN[t]", "SED_OUT[t]", "CONC[mg/L]"};
    reach_labels(out_, 5);
    labels(out_, names, 7, 12);
    numbered_labels(out_, "LOAD", 8, kVars, "[kg]", 12);
    out_.end_line();
  }
  void fill(int u, double* v) override {
    const Reach& r = model_.reaches()[static_cast<size_t>(u)];
    v[0] = r.flow_in;
    v[1] = r.flow_out;
    v[2] = r.evap;
    v[3] = r.tloss;
    v[4] = r.sed_in;
    v[5] = r.sed_out;
    // Tonnes times 1e6 gives grams, and m3/s times 86400 gives m3 per day, so the result is mg/L.
    // The 1e-3 keeps a zero flow from dividing by zero. sed_out 8.64 at 1 m3/s gives about 99.9.
    v[6] = r.sed_out * 1e6 / (kSecondsPerDay * (r.flow_out + 1e-3));
    double base = 0.8 * r.flow_out + 0.02 * r.sed_out;
    // LOAD08 equals base and each later column adds another base, so LOAD46 is 39·base.
    for (int k = 8; k <= kVars; ++k) v[k - 1] = (k - 7) * base;
  }
  void write_line(int u, const Stamp& stamp, const double* v) override {
    reach_line(out_, u, 5, stamp, model_.reaches()[static_cast<size_t>(u)].drainage_km2, v, kVars);
  }

 private:
  static constexpr double kSecondsPerDay = 86400;
};

// ---- water-balance columns shared by the subbasin and HRU tables (1-13), then numbered ones
constexpr int kWaterVars = 13;
const char* const kWaterNames[kWaterVars] = {"PRECIP[mm]", "SNOMELT[mm]", "PET[mm]", "ET[mm]", "SW[mm]",
                                            "PERC[mm]", "SURQ[mm]", "GW_Q[mm]", "WYLD[mm]", "SED[t/ha]",
                                            "LAT[mm]", "SNOW[mm]", "RCHG[mm]"};

// MON, AREA and the variables of the subbasin and HRU tables: the water-balance names, then
// numbered columns, those from `first_wide` to `last_wide` one character wider (a blank before).
void water_labels(FieldBuffer& out, int first_wide, int last_wide, int count) {
  // Columns from first_wide to last_wide get width 11 to match the blank that write_line puts
  // before them. Example for the subbasin table: AUX14–18 are 10 wide, AUX19 is 11 and AUX20–24
  // are 10.
  mon_area_labels(out, 4, 10);
  labels(out, kWaterNames, kWaterVars, 10);
  numbered_labels(out, "AUX", kWaterVars + 1, first_wide - 1, "", 10);
  numbered_labels(out, "AUX", first_wide, last_wide, "", 11);
  numbered_labels(out, "AUX", last_wide + 1, count, "", 10);
}

void water_values(const WaterDay& d, double* v, int count) {
  const double named[kWaterVars] = {d.precip, d.snowmelt, d.pet, d.et, d.sw, d.perc, d.surq,
                                    d.gwq, d.wyld, d.syld, d.latq, d.snowfall, d.recharge};
  for (int k = 0; k < kWaterVars; ++k) v[k] = named[k];
  // The 0.1 keeps the numbered columns above zero on a dry day: with surq and wyld at 0, AUX14 is
  // 0.001.
  double base = 0.01 * (d.surq + 0.2 * d.wyld + 0.1);
  for (int k = kWaterVars + 1; k <= count; ++k) v[k - 1] = (k - kWaterVars) * base;
}

// ---- subbasin table: 24 variables; 1-18 e10.3 daily and f10.3 otherwise, 19 e10.5, 20-24 e10.3
class SubbasinTable : public PeriodTable {
 public:
  static constexpr int kVars = 24;
  SubbasinTable(const Control& c, const Watershed& m)
      : PeriodTable(kSubbasin, c, m, static_cast<int>(m.subbasins().size()), aggs(kVars, kSum, {5}), true) {}

 protected:
  void write_header() override {
    common_header(out_, "subbasins", control_);
    // Six blanks line up with the BIGSUB prefix of the data lines.
    out_.text("      ");
    label(out_, "SUB", 5);
    out_.ch(' ');
    label(out_, "GIS", 8);
    out_.ch(' ');
    water_labels(out_, 19, 19, kVars);
    out_.end_line();
  }
  void fill(int u, double* v) override { water_values(model_.subbasins()[static_cast<size_t>(u)].day, v, kVars); }
  void write_line(int u, const Stamp& stamp, const double* v) override {
    out_.text("BIGSUB");
    out_.i(u + 1, 5);
    out_.ch(' ');
    out_.i(u + 1, 8);
    out_.ch(' ');
    mon_field(out_, stamp, 4);
    out_.e(model_.subbasins()[static_cast<size_t>(u)].area_km2, 10, 5);
    // Daily values use e10.3 because small daily amounts would print as zeros in f10.3. Summaries
    // use f10.3.
    for (int k = 0; k < 18; ++k) {
      if (stamp.daily()) out_.e(v[k], 10, 3);
      else out_.f(v[k], 10, 3);
    }
    // This blank is the extra character of AUX19's header column.
    out_.ch(' ');
    out_.e(v[18], 10, 5);
    for (int k = 19; k < kVars; ++k) out_.e(v[k], 10, 3);
    out_.end_line();
  }
};

// ---- HRU table: 66 f10.3, 2 e10.5 (each after a blank), 8 e10.3, 3 f10.3
class HruTable : public PeriodTable {
 public:
  static constexpr int kVars = 79;
  HruTable(const Control& c, const Watershed& m)
      : PeriodTable(kHru, c, m, static_cast<int>(m.hrus().size()), aggs(kVars, kSum, {5}), true) {}

 protected:
  void write_header() override {
    common_header(out_, "hydrologic response units", control_);
    label(out_, "LULC", 4);
    label(out_, "HRU", 5);
    out_.ch(' ');
    label(out_, "GIS", 9);
    label(out_, "SUB", 5);
    out_.ch(' ');
    label(out_, "MGT", 4);
    out_.ch(' ');
    // Columns 67–68 are widened to match the blanks written before v[66] and v[67].
    water_labels(out_, 67, 68, kVars);
    out_.end_line();
  }
  void fill(int u, double* v) override { water_values(model_.hrus()[static_cast<size_t>(u)].day, v, kVars); }
  void write_line(int u, const Stamp& stamp, const double* v) override {
    const Hru& hru = model_.hrus()[static_cast<size_t>(u)];
    out_.text(land_use_code(hru.land_use));
    out_.i(hru.number, 5);
    out_.ch(' ');
    hru_gis(out_, hru);
    out_.i(hru.subbasin, 5);
    out_.ch(' ');
    // MGT is land_use counted from 1.
    out_.i(hru.land_use + 1, 4);
    out_.ch(' ');
    mon_field(out_, stamp, 4);
    out_.e(hru.area_km2, 10, 5);
    for (int k = 0; k < 66; ++k) out_.f(v[k], 10, 3);
    // One blank goes before each of these two e10.5 columns.
    for (int k = 66; k < 68; ++k) {
      out_.ch(' ');
      out_.e(v[k], 10, 5);
    }
    for (int k = 68; k < 76; ++k) out_.e(v[k], 10, 3);
    for (int k = 76; k < kVars; ++k) out_.f(v[k], 10, 3);
    out_.end_line();
  }
};

// ---- sediment table: 1 header line, 20 variables e12.4
class SedimentTable : public PeriodTable {
 public:
  static constexpr int kVars = 20;
  SedimentTable(const Control& c, const Watershed& m)
      : PeriodTable(kSediment, c, m, static_cast<int>(m.reaches().size()), aggs(kVars, kSum, {19}), true) {}

 protected:
  // Unlike the other period tables, this header is a single line with no common_header block.
  void write_header() override {
    static const char* const names[kVars] = {
        "SED_IN[t]", "SED_OUT[t]", "SAND_IN[t]", "SAND_OUT[t]", "SILT_IN[t]", "SILT_OUT[t]", "CLAY_IN[t]",
        "CLAY_OUT[t]", "FINE_IN[t]", "FINE_OUT[t]", "COARSE_IN[t]", "COARSE_OUT[t]", "GRAV_IN[t]",
        "GRAV_OUT[t]", "BANK[t]", "BED[t]", "DEP[t]", "FLOOD[t]", "TSS[mg/L]", "AUX20"};
    reach_labels(out_, 4);
    labels(out_, names, kVars, 12);
    out_.end_line();
  }
  void fill(int u, double* v) override {
    const Reach& r = model_.reaches()[static_cast<size_t>(u)];
    // Size classes as fixed shares of the load.
    static const double kShares[6] = {0.14, 0.55, 0.25, 0.03, 0.02, 0.01};
    v[0] = r.sed_in;
    v[1] = r.sed_out;
    // Size-class columns come in in/out pairs from index 2 to 13. The six shares add to 1.
    for (int c = 0; c < 6; ++c) {
      v[2 + 2 * c] = kShares[c] * r.sed_in;
      v[3 + 2 * c] = kShares[c] * r.sed_out;
    }
    // Bank erosion grows as flow to the power 1.5.
    v[14] = 0.002 * r.flow_out * std::sqrt(r.flow_out);
    v[15] = 0.001 * r.flow_out;
    // Deposition is in minus out, so it is negative when a reach gives up more than it received.
    v[16] = r.sed_in - r.sed_out;
    v[17] = 0;
    v[18] = r.sed_out * 1e6 / (86400 * (r.flow_out + 1e-3));
    v[19] = 0.5 * r.sed_out + 0.1 * r.flow_out;
  }
  void write_line(int u, const Stamp& stamp, const double* v) override {
    reach_line(out_, u, 4, stamp, model_.reaches()[static_cast<size_t>(u)].drainage_km2, v, kVars);
  }
};

// ---- reservoir table: 41 variables e12.4; daily lines end with the year; no average block
class ReservoirTable : public PeriodTable {
 public:
  static constexpr int kVars = 41;
  ReservoirTable(const Control& c, const Watershed& m)
      : PeriodTable(kReservoir, c, m, static_cast<int>(m.reservoirs().size()), aggs(kVars, kSum, {1, 2, 3}), false) {}

 protected:
  void write_header() override {
    common_header(out_, "reservoirs", control_);
    static const char* const names[] = {"VOLUME[m3]", "FLOW_IN[m3/s]", "FLOW_OUT[m3/s]", "PRECIP[m3]",
                                        "EVAP[m3]", "SEEP[m3]", "SED_IN[t]", "SED_OUT[t]"};
    out_.text("      ");
    label(out_, "RES", 8);
    out_.ch(' ');
    label(out_, "MON", 4);
    labels(out_, names, 8, 12);
    numbered_labels(out_, "AUX", 9, kVars, "", 12);
    // The YEAR label is added only in daily mode, matching the year that write_line adds to daily
    // lines.
    if (control_.print_code == kDaily) label(out_, "YEAR", 5);
    out_.end_line();
  }
  void fill(int u, double* v) override {
    const Reservoir& r = model_.reservoirs()[static_cast<size_t>(u)];
    const double named[8] = {r.volume, r.flow_in, r.flow_out, r.precip, r.evap, r.seep, r.sed_in, r.sed_out};
    for (int k = 0; k < 8; ++k) v[k] = named[k];
    double base = 0.01 * (r.flow_in + 0.1 * r.sed_in);
    for (int k = 9; k <= kVars; ++k) v[k - 1] = (k - 8) * base;
  }
  void write_line(int u, const Stamp& stamp, const double* v) override {
    out_.text("RES   ");
    out_.i(u + 1, 8);
    out_.ch(' ');
    // stamp.mon is printed as a plain integer, so annual lines show the year in this column.
    out_.i(stamp.mon, 4);
    for (int k = 0; k < kVars; ++k) out_.e(v[k], 12, 4);
    if (stamp.daily()) {
      out_.ch(' ');
      out_.i(stamp.year, 4);
    }
    out_.end_line();
  }
};

// ---- soil-water table: every printed day, the water of each soil layer of each HRU
class SoilWaterTable : public OutputTable {
 public:
  SoilWaterTable(const Control& c, const Watershed& m) : OutputTable(kSoilWater, c, m) {}
  // Not a PeriodTable: it writes a line for every printed day under any print code and keeps no
  // summaries.
  void add_day(const DayStamp& day) override {
    if (!day.printed) return;
    for (const Hru& hru : model_.hrus()) {
      out_.i(day.doy, 5);
      out_.ch(' ');
      out_.i(hru.number, 5);
      out_.ch(' ');
      hru_gis(out_, hru);
      out_.ch(' ');
      // Each HRU writes only its own layers, so line lengths vary with hru.layers.
      for (int k = 0; k < hru.layers; ++k) out_.e(model_.layer_water(hru, k), 12, 4);
      out_.end_line();
    }
    flush();
  }

 protected:
  void write_header() override {
    out_.text("    stand-in watershed model\n");
    out_.text("    Soil water content of each layer (mm), every day\n");
    label(out_, "DAY", 5);
    out_.ch(' ');
    label(out_, "HRU", 5);
    out_.ch(' ');
    label(out_, "GIS", 9);
    out_.ch(' ');
    int most = 0;
    // The header gets one column per layer of the deepest HRU.
    for (const Hru& hru : model_.hrus()) most = std::max(most, hru.layers);
    numbered_labels(out_, "LAYER", 1, most, "[mm]", 12);
    out_.end_line();
  }
};

}  // namespace

// Example: doy 60 is March 1 in a normal year and February 29 in a leap year. A doy past the
// year's end returns 12.
int month_of(int doy, int year) {
  for (int m = 0; m < 12; ++m) {
    int n = kMonthDays[m] + (m == 1 && is_leap(year) ? 1 : 0);
    if (doy <= n) return m + 1;
    doy -= n;
  }
  return 12;
}

bool is_month_end(int doy, int year) {
  for (int m = 0; m < 12; ++m) {
    int n = kMonthDays[m] + (m == 1 && is_leap(year) ? 1 : 0);
    // Example: doy 59 in a normal year leaves 28 after January and matches February's length. A
    // doy past the year's end returns false.
    if (doy == n) return true;
    if (doy < n) return false;
    doy -= n;
  }
  return false;
}

OutputTable::OutputTable(Table table, const Control& control, const Watershed& model)
    : table_(table), control_(control), model_(model) {}

void OutputTable::open() {
  // The file name comes from table_file, and the same name goes into the error message.
  if (!file_.open(table_file(table_))) throw RunError(std::string("Cannot open output file ") + table_file(table_));
  write_header();
  flush();
}

void OutputTable::flush(bool force) {
  // Any failed write throws RunError naming the table's file.
  if (!out_.flush_to(file_.handle(), force)) throw RunError(std::string("Cannot write output file ") + table_file(table_));
}

void OutputTable::finish(int) {
  // Forced, so everything held is written whatever its size. The closing checks then catch errors
  // the C library only reports later.
  flush(true);
  bool ok = std::fflush(file_.handle()) == 0 && !std::ferror(file_.handle());
  // The file is closed before the error is thrown.
  file_.close();
  if (!ok) throw RunError(std::string("Cannot write output file ") + table_file(table_));
}

std::vector<std::unique_ptr<OutputTable>> make_tables(const Control& control, const Layout& layout,
                                                      const Watershed& model) {
  std::vector<std::unique_ptr<OutputTable>> tables;
  // Tables are created in Table enum order, and unwanted ones are skipped. An index without a case
  // adds nothing.
  for (int t = 0; t < kTableCount; ++t) {
    if (!layout.wanted[t]) continue;
    switch (static_cast<Table>(t)) {
      case kReach: tables.push_back(std::make_unique<ReachTable>(control, model)); break;
      case kSubbasin: tables.push_back(std::make_unique<SubbasinTable>(control, model)); break;
      case kHru: tables.push_back(std::make_unique<HruTable>(control, model)); break;
      case kSediment: tables.push_back(std::make_unique<SedimentTable>(control, model)); break;
      case kReservoir: tables.push_back(std::make_unique<ReservoirTable>(control, model)); break;
      case kSoilWater: tables.push_back(std::make_unique<SoilWaterTable>(control, model)); break;
      case kManagement: tables.push_back(make_management_table(control, model)); break;
      default: break;
    }
  }
  return tables;
}

}  // namespace swat
