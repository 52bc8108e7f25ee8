/*
 * Drives one run: it reads the three inputs, builds the watershed model, opens every requested
 * table and the hourly files, then simulates each year day by day. After each simulated day, every
 * table and the hourly files get the same DayStamp. After the last year, each table is finished
 * with the count of printed years.
 */
#include "simulation.h"

#include "base/program.h"
#include "hourly_output.h"
#include "output_tables.h"
#include "standin_inputs.h"
#include "watershed.h"

namespace swat {

void run_standin() {
  Control control = read_control();
  Layout layout = read_layout();
  Parameters parameters = read_parameters();
  Watershed model(layout, parameters);
  auto tables = make_tables(control, layout, model);
  // Tables are opened before any day is simulated, so a table that cannot be opened ends the run
  // with no simulation done.
  for (auto& table : tables) table->open();
  HourlyReachFiles hourly(control, layout, model);
  hourly.open();

  base::say(" running stand-in model\n");
  // day_index runs on across year boundaries: it counts days from the start of the run, not from
  // the start of the year.
  long day_index = 0;
  int printed_years = 0;
  for (int y = 0; y < control.years; ++y) {
    DayStamp day;
    day.year = control.first_year + y;
    // With 2 years and skip_years 1, both years are simulated but only the second is printed.
    day.printed = y >= control.skip_years;
    base::say("  year %d\n", day.year);
    int days = days_in_year(day.year);
    for (int doy = 1; doy <= days; ++doy, ++day_index) {
      model.simulate_day(day_index, doy, days);
      day.doy = doy;
      day.month = month_of(doy, day.year);
      day.month_end = is_month_end(doy, day.year);
      day.year_end = doy == days;
      for (auto& table : tables) table->add_day(day);
      hourly.add_day(day);
    }
    if (day.printed) ++printed_years;
  }
  for (auto& table : tables) table->finish(printed_years);
  hourly.finish();
}

}  // namespace swat
