/*
 * Writes one text file per reach, with 24 lines for each printed day: day of year, year, hour, 18
 * values in e11.5 and a temperature in f11.1. The constructor only keeps references. open creates
 * the files and their headers, add_day appends hours to each file's FieldBuffer, and finish forces
 * out the rest and closes. Inactive objects leave files_ empty, so the other calls do nothing.
 */
#include "hourly_output.h"

#include <cmath>
#include <cstdio>

namespace swat {
namespace {

constexpr int kValues = 18;
constexpr double kTwoPi = 6.283185307179586;

// Share of the day's mean in hour h (0..23): a smooth daily wave around 1.
double hour_shape(int h) { return 1.0 + 0.25 * std::sin(kTwoPi * (h - 6) / 24.0); }

}  // namespace

std::string hourly_file(int s) { return "hourly_" + std::to_string(s) + ".rch"; }

HourlyReachFiles::HourlyReachFiles(const Control& control, const Layout& layout, const Watershed& model)
    : control_(control), model_(model), active_(layout.hourly) {}

void HourlyReachFiles::open() {
  if (!active_) return;
  files_ = std::vector<File>(model_.reaches().size());
  for (size_t s = 0; s < files_.size(); ++s) {
    const std::string name = hourly_file(static_cast<int>(s + 1));
    File& f = files_[s];
    if (!f.out.open(name)) throw RunError("Cannot open output file " + name);
    char title[96];
    std::snprintf(title, sizeof title, " Stand-in model hourly output, reach %d\n", static_cast<int>(s + 1));
    f.buffer.text(title);
    f.buffer.text(" Values of every hour of every printed day\n");
    std::snprintf(title, sizeof title, " First year %d, %d years simulated\n", control_.first_year, control_.years);
    f.buffer.text(title);
    f.buffer.text("\n\n");
    f.buffer.text(" DAY YEAR HR     VOLUME    FLOW_IN   FLOW_OUT       EVAP     SED_IN    SED_OUT");
    for (int k = 7; k <= kValues; ++k) {
      std::snprintf(title, sizeof title, "      AUX%02d", k);
      f.buffer.text(title);
    }
    f.buffer.text("       TEMP\n");
  }
}

void HourlyReachFiles::add_day(const DayStamp& day) {
  if (!active_ || !day.printed) return;
  for (size_t s = 0; s < files_.size(); ++s) {
    const Reach& r = model_.reaches()[s];
    // Reach s takes the temperature of subbasin s, so subbasins() must hold at least as many
    // entries as reaches().
    const double temperature = model_.subbasins()[s].temperature;
    FieldBuffer& out = files_[s].buffer;
    for (int h = 0; h < 24; ++h) {
      // The wave is 1.25 at noon (h=12) and 0.75 at midnight, and its 24 hourly values average
      // exactly 1.
      const double w = hour_shape(h);
      // v[0] turns the flow rate into an hourly volume. The sediment terms split the day's load:
      // sed_in 48 at noon gives 48·1.25/24 = 2.5, and the 24 hours add back to 48.
      double v[kValues] = {r.flow_out * 3600 * w, r.flow_in * w, r.flow_out * w, r.evap * w,
                           r.sed_in * w / 24,     r.sed_out * w / 24};
      for (int k = 7; k <= kValues; ++k) v[k - 1] = 0.01 * (k - 6) * r.flow_out * w;
      out.ch(' ');
      out.i(day.doy, 3);
      out.ch(' ');
      out.i(day.year, 4);
      out.ch(' ');
      out.i(h, 2);
      out.ch(' ');
      for (double value : v) {
        out.e(value, 11, 5);
        out.ch(' ');
      }
      // The temperature swings ±3 around the daily value and peaks at h=15.
      out.f(temperature + 3.0 * std::sin(kTwoPi * (h - 9) / 24.0), 11, 1);
      out.end_line();
    }
    // This flush is not forced, so the buffer is written only once it passes its 1<<16 flush size.
    if (!out.flush_to(files_[s].out.handle())) throw RunError("Cannot write output file " + files_[s].out.path());
  }
}

void HourlyReachFiles::finish() {
  for (File& f : files_) {
    // The three checks stop at the first failure, and the file is closed before any error is
    // thrown.
    const bool ok = f.buffer.flush_to(f.out.handle(), true) && std::fflush(f.out.handle()) == 0 &&
                    !std::ferror(f.out.handle());
    const std::string name = f.out.path();
    f.out.close();
    if (!ok) throw RunError("Cannot write output file " + name);
  }
}

}  // namespace swat
