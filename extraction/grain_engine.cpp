// The engine of the crop-yield programs: definition file, series set-up, observed years, one
// pass over the management output summing areas and yields, then the series.
#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/log.h"
#include "base/number_format.h"
#include "base/program.h"
#include "base/text_reader.h"
#include "extraction/band_definition.h"
#include "extraction/grain_family.h"
#include "extraction/observed_steps.h"
#include "extraction/series_files.h"
#include "sampling/parameter_files.h"

namespace extraction {
namespace {

/// What the definition file holds.
struct Definition {
  std::string definition_file;  // <program>.def
  std::string Prog;
  std::string table_path;
  int no_crops = 0;
  std::vector<std::string> Crop_Names;
  std::vector<long> crop_lines;  // the line of each crop name
  int total_subs = 0;  // U
  int total_hrus = 0;
  std::vector<int> no_subs_to_get;
  std::vector<std::vector<int>> sub_no;  // the subbasin of each series of a crop
  int NV = 0;
  int beg_sim_year = 0;
  int end_sim_year = 0;
  int years = 0;  // Y; 0 when the last year precedes the first

  int crops() const { return no_crops > 0 ? no_crops : 0; }
  int subs() const { return total_subs > 0 ? total_subs : 0; }
};

// Area and area times yield per crop, subbasin (1..U) and year index (1..Y), single precision.
class YieldSums {
 public:
  YieldSums(int crops, int subs, int years) : subs_(subs), years_(years) {
    // A size beyond any table is refused with the table's message before allocating.
    size_t cells = 0;
    if (__builtin_mul_overflow(static_cast<size_t>(crops), static_cast<size_t>(subs), &cells) ||
        __builtin_mul_overflow(cells, static_cast<size_t>(years), &cells) || cells > sum_yield_.max_size())
      base::fail("memory allocation for sum_yield failed!");
    {
      base::AllocatingTable scope("sum_yield");
      sum_yield_.assign(cells, 0.0f);
    }
    base::AllocatingTable scope("total_crop_area");
    total_crop_area_.assign(cells, 0.0f);
  }
  float& area(int c, int s, int t) { return total_crop_area_[at(c, s, t)]; }
  float& sum(int c, int s, int t) { return sum_yield_[at(c, s, t)]; }
  /// The mean yield: the summed yield over the summed area, or over 1 when no area was counted.
  float mean(int c, int s, int t) const {
    const size_t i = at(c, s, t);
    const float D = total_crop_area_[i] == 0.0f ? 1.0f : total_crop_area_[i];
    return sum_yield_[i] / D;
  }

 private:
  // c from 0, s and t from 1.
  size_t at(int c, int s, int t) const {
    return (static_cast<size_t>(c) * static_cast<size_t>(subs_) + static_cast<size_t>(s - 1)) *
               static_cast<size_t>(years_) + static_cast<size_t>(t - 1);
  }
  int subs_, years_;
  std::vector<float> sum_yield_, total_crop_area_;
};

void write_banner(const GrainBanner& banner, base::Log& ECHO) {
  for (const BannerLine& line : banner.lines) {
    if (!line.text) break;
    ECHO.printf(line.text, line.value);
  }
  base::write_dashes(ECHO, banner.dashes);
  ECHO.put(banner.after);
}

Definition read_definition(const GrainMember& m, base::Log& ECHO, BandDefinition* band) {
  Definition d;
  d.definition_file = std::string(m.program) + ".def";
  base::TextReader in;
  if (!in.open(d.definition_file)) base::fail("%s", m.definition_missing);
  in.skip_space();
  if (in.at_end()) base::fail("ERROR!! %s is empty\n", d.definition_file.c_str());
  ECHO.put("----------- Reading extract_mgt.def-----\n");
  in.read_word(d.Prog);
  in.skip_line();
  ECHO.printf("Prog =   %s\n", d.Prog.c_str());
  if (band) band->procedure(d.Prog);
  in.read_word(d.table_path);
  in.skip_line();
  ECHO.printf("swat file name=   %s\n", d.table_path.c_str());
  in.read_count(d.no_crops);
  ECHO.printf("no_crops=  %i  \n", d.no_crops);
  {
    // The names table grows with the names the file holds: a count beyond them ends at its end.
    base::AllocatingTable scope("Crop_Names");
    std::string name;
    for (int c = 0; c < d.crops(); ++c) {
      if (!in.read_word(name)) base::fail("%s: number of crops %i is not possible\n", d.definition_file.c_str(), d.no_crops);
      d.Crop_Names.push_back(name);
      d.crop_lines.push_back(in.line_number());
    }
  }
  in.skip_line();
  ECHO.put("Crop_Name=  ");
  for (const std::string& name : d.Crop_Names) ECHO.printf("%s  ", name.c_str());
  ECHO.put("\n");
  in.read_count(d.total_subs);
  ECHO.printf("total_subs_in_project= %i\n", d.total_subs);
  // The sum tables and a crop of all subbasins take every subbasin of the project.
  if (d.total_subs > m.max_subbasins)
    base::fail("%s: number of subbasins %i is not possible\n", d.definition_file.c_str(), d.total_subs);
  in.read_count(d.total_hrus);
  ECHO.printf("total_hrus_in_project= %i\n", d.total_hrus);

  {
    base::AllocatingTable scope("sub_no");
    d.no_subs_to_get.assign(static_cast<size_t>(d.crops()), 0);
    d.sub_no.resize(static_cast<size_t>(d.crops()));
  }
  const CropListLog& list = m.crop_list;
  long long series = 0;  // a sum of counts as given, which may pass the range of int
  for (int c = 1; c <= d.crops(); ++c) {
    int& count = d.no_subs_to_get[c - 1];
    std::vector<int>& subs = d.sub_no[c - 1];
    in.read_count(count);
    ECHO.printf("no_subs_to_get for crop %i =  %i\n", c, count);
    ECHO.put(list.head);
    base::AllocatingTable scope("sub_no");
    if (count == d.total_subs) {
      in.skip_line();
      ECHO.printf("  ALL  (e.g, 1,2,...,%i)\n", d.total_subs);
      ECHO.put("\n");
      for (int s = 1; s <= d.subs(); ++s) subs.push_back(s);
    } else {
      int s = 0;
      for (int k = 1; k <= count && in.read_int(s); ++k) {
        subs.push_back(s);
        if (!list.listed_row) continue;
        if (list.listed_row_full) ECHO.printf(list.listed_row, c, k, s);
        else ECHO.printf(list.listed_row, s);
      }
      in.skip_line();
      ECHO.put(list.listed_end);
    }
    if (list.recap_row)
      for (size_t k = 0; k < subs.size(); ++k) ECHO.printf(list.recap_row, c, static_cast<int>(k + 1), subs[k]);
    if (count > 0) series += count;
  }
  d.NV = static_cast<int>(std::min<long long>(series, INT_MAX));
  if (m.logs_series_count) ECHO.printf("total_subs_to_get=  %i\n", d.NV);
  if (band) band->series_count(d.NV);

  in.read_count(d.beg_sim_year);
  ECHO.printf("beg_sim_year=  %i\n", d.beg_sim_year);
  in.read_int(d.end_sim_year);
  ECHO.printf("end_sim_year=  %i\n", d.end_sim_year);
  const long long years = static_cast<long long>(d.end_sim_year) - d.beg_sim_year + 1;
  if (years > INT_MAX)
    base::fail("%s: years %i to %i are not possible\n", d.definition_file.c_str(), d.beg_sim_year, d.end_sim_year);
  ECHO.printf("no_years of simulation= %i\n", static_cast<int>(years));
  ECHO.put("\n");
  d.years = years > 0 ? static_cast<int>(years) : 0;
  // The sum tables of the family hold crops x subbasins x years cells; the area table logs each.
  const long long cells = static_cast<long long>(std::max(d.crops(), 1)) * std::max(d.subs(), 1) * d.years;
  if (cells > static_cast<long long>(m.max_crops) * m.max_subbasins * m.max_years)
    base::fail("%s: years %i to %i are not possible for %i crops in %i subbasins\n", d.definition_file.c_str(),
               d.beg_sim_year, d.end_sim_year, d.crops(), d.subs());
  return d;
}

// Lists that would read outside the sums or write one series file twice are refused.
void check_definition(const Definition& d) {
  std::set<std::pair<std::string_view, int>> series;
  for (int c = 1; c <= d.crops(); ++c) {
    const std::vector<int>& subs = d.sub_no[c - 1];
    const int count = d.no_subs_to_get[c - 1];
    if (count > 0 && static_cast<int>(subs.size()) < count)
      base::fail("ERROR!! the subbasin list of crop %i holds %i numbers, not %i\n", c, static_cast<int>(subs.size()),
                 count);
    for (int s : subs) {
      if (s < 1 || s > d.total_subs)
        base::fail("ERROR!! the subbasin list of crop %i names subbasin %i, outside 1 to %i\n", c, s, d.total_subs);
      if (!series.emplace(d.Crop_Names[c - 1], s).second)
        base::fail("ERROR!! %s names the series of crop %s in subbasin %i twice\n", d.definition_file.c_str(),
                   d.Crop_Names[c - 1].c_str(), s);
    }
  }
}

struct Series {
  int crop;  // from 1
  int sub;
  std::string path;
};

// CALL_Increment_Sim_Files, crop-yield forms: builds the series paths, logs them and reads the
// run number (Orvan and every forms). No series file is touched here: each is written whole,
// run-number line and rows, once every input has been read (write_series).
std::vector<Series> CALL_Increment_Sim_Files(const GrainMember& m, const Definition& d, base::Log& ECHO,
                                             BandDefinition* band, int& run) {
  if (m.logs_setup_head) {
    ECHO.put("--------------------  Incrementing files --------------\n");
    ECHO.printf("no_crops=  %i\n", d.no_crops);
    ECHO.printf("totl_subs_in_project=  %i\n", d.total_subs);
  }
  if (m.form != GrainForm::marlo) {
    const std::string counter = d.Prog + ".IN/trk.txt";
    switch (sampling::read_run_counter(counter, run)) {
      case sampling::CounterRead::missing: base::fail("Cannot open file %s\n", counter.c_str());
      case sampling::CounterRead::unreadable: base::fail("No run number in %s\n", counter.c_str());
      case sampling::CounterRead::ok: break;
    }
  }
  std::vector<Series> series;
  {
    base::AllocatingTable scope("File_Name");
    series.reserve(static_cast<size_t>(d.NV));
    for (int c = 1; c <= d.crops(); ++c)
      for (int s : d.sub_no[c - 1])
        series.push_back({c, s, d.Prog + ".OUT/" + m.series_prefix + d.Crop_Names[c - 1] + "_" + std::to_string(s) + ".txt"});
  }
  const size_t folder = d.Prog.size() + 5;  // "<Prog>.OUT/"
  for (const Series& one : series) {
    check_series_name(d.definition_file, d.crop_lines[one.crop - 1], d.Crop_Names[one.crop - 1], one.path);
    ECHO.printf("file name %i= %s\n", one.crop, one.path.c_str());
    if (band) {
      base::AllocatingTable scope("ppu_name");
      band->series_name(one.path.substr(folder));
    }
  }
  return series;
}

[[noreturn]] void cut_short(base::TextReader& in, const char* path) {
  if (in.at_end()) base::fail("ERROR!! %s ends early at line %ld\n", path, in.line_number());
  base::fail("ERROR!! unreadable observation in %s at line %ld\n", path, in.line_number());
}

// CALL_Observed, crop-yield form: the observed year indices of every variable, in file order.
TimeArray CALL_Observed(const GrainMember& m, int NV, base::Log& ECHO) {
  base::TextReader in;
  if (!in.open(m.observed_path)) base::fail("Cannot open file  %s", m.observed_path);
  in.skip_space();
  if (NV > 0 && in.at_end()) base::fail("ERROR!! %s is empty\n", m.observed_path);
  ECHO.put("\n");
  ECHO.put(m.observed_heading);
  int count = 0;
  in.read_count(count);
  ECHO.printf("total number of variables=  %i\n", count);
  if (count != NV)
    base::fail("ERROR!! no. variables in observed_mgt.txt is %i  but in the extract_mgt.def it is %i\n", count, NV);

  TimeArray Time_Array;
  base::AllocatingTable scope("Time_Array");
  Time_Array.resize(static_cast<size_t>(count));
  std::string name, label;
  for (std::vector<int>& indices : Time_Array) {
    int rows = 0;
    if (!in.read_word(name)) cut_short(in, m.observed_path);
    in.skip_line();
    if (!in.read_int(rows)) cut_short(in, m.observed_path);
    in.skip_line();
    in.skip_line();  // the header line
    ECHO.printf("var_name= %s, %i  observations   \n", name.c_str(), rows);
    for (int i = 0; i < rows; ++i) {
      int t = 0;
      float value = 0.0f;
      if (!in.read_int(t) || !in.read_word(label) || !in.read_float(value)) cut_short(in, m.observed_path);
      indices.push_back(t);
    }
  }

  ECHO.put("\n");
  ECHO.put("****   Time_Array   ***********\n");
  for (size_t v = 0; v < Time_Array.size(); ++v) {
    const std::vector<int>& indices = Time_Array[v];
    ECHO.put("\n");
    ECHO.printf("variable no. = %i, %i \n", static_cast<int>(v + 1), static_cast<int>(indices.size()));
    for (size_t i = 0; i < indices.size(); ++i) {
      ECHO.printf("%4i", indices[i]);
      if ((i + 1) % 21 == 0) ECHO.put("\n");
    }
    ECHO.put("\n");
  }
  base::write_dashes(ECHO, 37);
  ECHO.put("\n");
  return Time_Array;
}

// A counted record with the sums it brought its crop to, for its log and console lines.
struct Counted {
  const HarvestRecord& record;
  const std::string& crop;
  int t;
  float sum, area;
};

std::string record_text(const RecordLine& line, const Counted& r) {
  const HarvestRecord& h = r.record;
  const char* crop = r.crop.c_str();
  switch (line.fields) {
    case RecordFields::year: return base::format(line.text, h.year);
    case RecordFields::crop_year: return base::format(line.text, crop, h.year);
    case RecordFields::year_crop: return base::format(line.text, h.year, crop);
    case RecordFields::year_index_crop_sums:
      return base::format(line.text, h.year, r.t, crop, h.subbasin, h.hru, h.area, h.yield, r.sum);
    case RecordFields::year_crop_sums:
      return base::format(line.text, h.year, crop, h.subbasin, h.hru, h.area, h.yield, r.sum);
    case RecordFields::year_crop_area:
      return base::format(line.text, h.year, crop, h.subbasin, h.hru, h.area, h.yield, r.area);
  }
  return std::string();
}

// One pass over the management output: every counted record of a year and subbasin of the
// definition adds its area and area times yield to the sums of its crop.
YieldSums add_up(const GrainMember& m, const Definition& d, bool yields_due, base::Log& ECHO) {
  ManagementTable table;
  if (!table.open(d.table_path)) base::fail("Cannot open input file    %s\n", d.table_path.c_str());
  // A table without a single operation record (empty, or its header only) is no run's output:
  // its yields would be written as zeros.
  if (yields_due && !table.holds_a_record())
    base::fail("ERROR!! model table %s holds no data\n", d.table_path.c_str());
  YieldSums sums(d.crops(), d.subs(), d.years);
  ECHO.put("\n");
  ECHO.put("Reading from output.mgt--------------------------\n");
  ECHO.put("\n");
  std::map<std::string, std::vector<int>, std::less<>> crops;  // name -> crop indices from 0
  for (int c = 0; c < d.crops(); ++c) crops[d.Crop_Names[c]].push_back(c);
  const std::vector<int>* found = nullptr;
  auto named = [&](std::string_view crop) {
    auto it = crops.find(crop);
    found = it == crops.end() ? nullptr : &it->second;
    return found != nullptr;
  };
  HarvestRecord record;
  while (table.next(m.harvests, named, record)) {
    const long t = static_cast<long>(record.year) - d.beg_sim_year + 1;
    if (t < 1 || t > d.years || record.subbasin < 1 || record.subbasin > d.total_subs) continue;
    for (int c : *found) {
      float& area = sums.area(c, record.subbasin, static_cast<int>(t));
      float& sum = sums.sum(c, record.subbasin, static_cast<int>(t));
      area = area + record.area;
      sum = sum + record.area * record.yield;
      const Counted counted{record, d.Crop_Names[c], static_cast<int>(t), sum, area};
      ECHO.put(record_text(m.record_log, counted).c_str());
      base::say("%s", record_text(m.record_console, counted).c_str());
    }
  }
  return sums;
}

void write_area_table(const Definition& d, YieldSums& sums, base::Log& ECHO) {
  ECHO.put("\n");
  for (int t = 1; t <= d.years; ++t)
    for (int c = 0; c < d.crops(); ++c)
      for (int s = 1; s <= d.subs(); ++s)
        ECHO.printf("%i %s sub=%i %f\n", d.beg_sim_year + (t - 1), d.Crop_Names[c].c_str(), s,
                    static_cast<double>(sums.area(c, s, t)));
}

void write_row(base::OutFile& file, int step, float value) {  // "%i  %f\n"
  char row[24 + base::kFloatRoom];
  char* end = base::put_int(row, step);
  *end++ = ' ';
  *end++ = ' ';
  end = base::put_f(end, value);
  *end++ = '\n';
  file.write(row, static_cast<size_t>(end - row));
}

// The rows of every series: at the observed year indices inside the period (observed forms), or
// at every year (every form).
// The files of a group are all opened before any is written, so that one that cannot be
// opened leaves the others of its group as they were.
void write_series(const GrainMember& m, const Definition& d, const std::vector<Series>& series, int run,
                  const TimeArray& Time_Array, const YieldSums& sums) {
  const size_t group = series_files_at_once();
  for (size_t begin = 0; begin < series.size(); begin += group) {
    const size_t end = std::min(series.size(), begin + group);
    std::vector<base::OutFile> files(end - begin);
    for (size_t v = begin; v < end; ++v)
      if (!files[v - begin].open(series[v].path,
                                 m.form == GrainForm::marlo ? base::OpenMode::replace : base::OpenMode::append))
        base::fail("Cannot open  file %s to append!\n", series[v].path.c_str());
    for (size_t v = begin; v < end; ++v) {
      const Series& one = series[v];
      base::OutFile& file = files[v - begin];
      if (m.form != GrainForm::marlo) write_run_line(file, run);
      const int c = one.crop - 1;
      if (m.form == GrainForm::every) {
        for (int t = 1; t <= d.years; ++t) write_row(file, d.beg_sim_year + (t - 1), sums.mean(c, one.sub, t));
        continue;
      }
      // A year index outside the simulated years has no value: its row is not written.
      for (int t : Time_Array[v])
        if (t >= 1 && t <= d.years) write_row(file, t, sums.mean(c, one.sub, t));
    }
  }
}

int run(const GrainMember& m) {
  base::Log ECHO;
  if (!ECHO.open(m.log_file)) base::fail("Cannot open output file %s\n", m.log_file);
  std::unique_ptr<BandDefinition> band;
  if (m.form == GrainForm::every) band = std::make_unique<BandDefinition>(m.band_definition, m.band_remarks);
  write_banner(m.banner, ECHO);

  const Definition d = read_definition(m, ECHO, band.get());
  check_definition(d);
  int run = 0;
  const std::vector<Series> series = CALL_Increment_Sim_Files(m, d, ECHO, band.get(), run);
  TimeArray Time_Array;
  if (m.form != GrainForm::every) Time_Array = CALL_Observed(m, d.NV, ECHO);

  // Yields are due when some series has a row to write: an observed year inside the period,
  // or (every form) any year.
  bool yields_due = false;
  for (size_t v = 0; v < series.size() && !yields_due; ++v) {
    if (m.form == GrainForm::every) yields_due = d.years > 0;
    else
      for (int t : Time_Array[v]) yields_due = yields_due || (t >= 1 && t <= d.years);
  }
  YieldSums sums = add_up(m, d, yields_due, ECHO);
  write_area_table(d, sums, ECHO);
  if (band) band->create();
  write_series(m, d, series, run, Time_Array, sums);
  if (band) band->finish(d.years);
  return 0;
}

}  // namespace

int run_grain(GrainProgram program) { return run(grain_member(program)); }

}  // namespace extraction
