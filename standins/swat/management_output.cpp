/*
 * Writes output.mgt, one line per crop operation of every HRU, in the order the days arrive.
 * ManagementTable keeps one Season per HRU. Each day it first adds that HRU's ET, PET and heat
 * units to a growing crop. It then runs that land use's operations, which are fixed by day of
 * year. Harvests report a yield scaled by ET/PET. add_day does not check day.printed, so skipped
 * years are written too. Output is flushed after every day.
 */
#include "management_output.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace swat {
namespace {

// Any other land_use value falls to the default case and gets no operations.
enum LandUseIndex { kRowCrops = 0, kHay = 1, kWheatLand = 2 };  // 3: no crop

struct CropKind {
  const char* name;
  double heat_units;  // to maturity
  double potential;   // yield with all the water it wants, kg/ha
};
constexpr CropKind kCorn{"CORN", 1700, 9000};
constexpr CropKind kSoybean{"SOYB", 1400, 3000};
constexpr CropKind kAlfalfa{"ALFA", 1000, 2500};  // per cut
constexpr CropKind kWheat{"WWHT", 1800, 4500};

// Each day adds max(0, T − 8) heat units, so a 20 °C day adds 12.
constexpr double kBaseTemperature = 8;  // deg C, for heat units

// What a crop of one HRU has gathered since it was planted or last cut.
struct Season {
  const CropKind* crop = nullptr;  // growing crop, or none
  double et = 0, pet = 0, heat = 0, irrigation = 0, fertiliser = 0;
  // Zeroes every total, so a regrowth after a cut counts from nothing.
  void start(const CropKind& kind) {
    *this = Season{};
    crop = &kind;
  }
  // A share of 1 is used when PET is 0. With ET 300 and PET 500 the share is 0.6, so CORN yields
  // 9000·(0.25+0.75·0.6) = 6300 kg/ha at fertility 1.
  double water_share() const { return pet > 0 ? std::min(1.0, et / pet) : 1.0; }
  double biomass() const { return 30 * et; }
  /// `fertility` sets HRUs of one land use in a subbasin apart.
  double yield(double fertility) const { return crop->potential * fertility * (0.25 + 0.75 * water_share()); }
};

class ManagementTable : public OutputTable {
 public:
  ManagementTable(const Control& control, const Watershed& model)
      : OutputTable(kManagement, control, model), seasons_(model.hrus().size()) {}

  void add_day(const DayStamp& day) override {
    const bool first_year = day.year == control_.first_year;
    for (size_t i = 0; i < seasons_.size(); ++i) {
      const Hru& hru = model_.hrus()[i];
      Season& s = seasons_[i];
      if (s.crop) {
        s.et += hru.day.et;
        s.pet += hru.day.pet;
        // hru.subbasin counts from 1.
        s.heat += std::max(0.0, model_.subbasins()[static_cast<size_t>(hru.subbasin - 1)].temperature - kBaseTemperature);
      }
      const Stamp at{day.year, day.month, day.doy};
      switch (hru.land_use) {
        case kRowCrops: {
          // Parity of year plus HRU number: in year 2000, HRU 2 grows CORN and HRU 3 SOYB, and
          // they swap the next year.
          const CropKind& kind = (day.year + hru.in_subbasin) % 2 == 0 ? kCorn : kSoybean;
          if (day.doy == 105) operation(hru, at, "FLDCULT", "TILLAGE", s, 150);
          if (day.doy == 110) {
            s.start(kind);
            operation(hru, at, kind.name, "PLANT", s);
          }
          // kind refers to one of the two constants, so comparing addresses tells CORN apart.
          if (day.doy == 111 && &kind == &kCorn) {
            s.fertiliser += 140;
            operation(hru, at, "Elem-N", "FERT", s, 140);
          }
          if (day.doy == 280 && s.crop) harvest(hru, at, "HARV/KILL", s, true);
          break;
        }
        case kHay:
          // Alfalfa is planted only once. Later years keep it alive through the cuts, which
          // restart its season.
          if (day.doy == 90 && first_year) {
            s.start(kAlfalfa);
            operation(hru, at, kAlfalfa.name, "PLANT", s);
          }
          // Irrigation on day 190 falls between the cuts, so only the day-230 cut reports the 25
          // mm.
          if ((day.doy == 160 || day.doy == 230) && s.crop) harvest(hru, at, "HARVEST ONLY", s, false);
          if (day.doy == 190 && s.crop) {
            s.irrigation += 25;
            operation(hru, at, "", "IRRIGATE", s, 25);
          }
          break;
        case kWheatLand:
          // Wheat planted on day 290 is killed on day 190 of the next year. In the first year
          // there is no crop to harvest.
          if (day.doy == 190 && s.crop) harvest(hru, at, "HARV/KILL", s, true);
          if (day.doy == 290) {
            s.start(kWheat);
            operation(hru, at, kWheat.name, "PLANT", s);
          }
          break;
        default: break;
      }
    }
    if (day.year_end) {
      // Operations run at the end of the year carry its year, month 1 and the day after its last.
      const Stamp end{day.year, 1, day.doy + 1};
      for (size_t i = 0; i < seasons_.size(); ++i) {
        const Hru& hru = model_.hrus()[i];
        // After the day-280 kill the season is empty, so this record shows zeros for the crop's
        // heat units and biomass.
        if (hru.land_use == kRowCrops) operation(hru, end, "CHISPLOW", "TILLAGE", seasons_[i], 200);
      }
    }
    flush();
  }

 protected:
  void write_header() override {
    out_.text("    stand-in watershed model\n");
    out_.text("    Management operations of every HRU, every simulated year\n");
    char text[160];
    std::snprintf(text, sizeof text, "    First year %d, %d years simulated\n", control_.first_year, control_.years);
    out_.text(text);
    out_.text("  SUB  HRU  YEAR   MON   DAY AREA[km2]");
    static const char* const kLabels[] = {"CROP/FERT/TILL", "OPERATION", "PHU", "PHU_ACC", "SOL_SW", "BIO",
                                          "RSD", "SOL_N", "SOL_P", "YLD", "IRRAMT", "FERTKG"};
    right(kLabels[0], 16);
    right(kLabels[1], 15);
    for (size_t k = 2; k < sizeof kLabels / sizeof kLabels[0]; ++k) right(kLabels[k], 10);
    out_.end_line();
    out_.end_line();
  }

 private:
  struct Stamp {
    int year, month, day;
  };

  // Text longer than w is not cut and pushes the following columns right.
  void right(const char* text, int w) {
    for (int i = static_cast<int>(std::strlen(text)); i < w; ++i) out_.ch(' ');
    out_.text(text);
  }

  // Sub, HRU within it, year, month, day, area, name, operation, then the crop's state.
  void record(const Hru& hru, const Stamp& at, const char* name, const char* what, const Season& s) {
    char text[16];
    // Zero-padded: subbasin 3 prints as 00003.
    std::snprintf(text, sizeof text, "%05d", hru.subbasin);
    out_.text(text);
    out_.ch(' ');
    std::snprintf(text, sizeof text, "%04d", hru.in_subbasin);
    out_.text(text);
    out_.i(at.year, 6);
    out_.i(at.month, 6);
    out_.i(at.day, 6);
    out_.ch(' ');
    out_.e(hru.area_km2, 10, 5);
    out_.ch(' ');
    right(name, 15);
    right(what, 15);
    const double biomass = s.crop ? s.biomass() : 0;
    out_.f(s.crop ? s.crop->heat_units : 0, 10, 2);
    out_.f(s.heat, 10, 2);
    out_.f(hru.soil, 10, 2);
    out_.f(biomass, 10, 2);
    out_.f(500 + 0.4 * biomass, 10, 2);
    // Soil N with 140 kg of fertiliser and 9000 of biomass: 60 + 14 − 18 = 56.
    out_.f(std::max(0.0, 60 + 0.1 * s.fertiliser - 0.002 * biomass), 10, 2);
    out_.f(8 + 0.001 * biomass, 10, 2);
  }

  void operation(const Hru& hru, const Stamp& at, const char* name, const char* what, const Season& s) {
    record(hru, at, name, what, s);
    out_.end_line();
  }
  // The amount is printed as an eighth number after the seven crop-state columns.
  void operation(const Hru& hru, const Stamp& at, const char* name, const char* what, const Season& s, double amount) {
    record(hru, at, name, what, s);
    out_.f(amount, 10, 2);
    out_.end_line();
  }

  // The yield is the 8th number after the operation; a kill ends the crop, a cut starts its regrowth.
  void harvest(const Hru& hru, const Stamp& at, const char* what, Season& s, bool kill) {
    // The callers call this only when s.crop is set.
    record(hru, at, s.crop->name, what, s);
    // Integer division groups HRUs by four: HRUs 1–4 get fertility 1.0, HRUs 5–8 get 1.04, HRUs
    // 9–12 get 1.08.
    out_.f(s.yield(1 + 0.04 * ((hru.in_subbasin - 1) / 4)), 10, 2);
    out_.f(s.irrigation, 10, 2);
    out_.f(s.fertiliser, 10, 2);
    out_.end_line();
    if (kill) s = Season{};
    else s.start(*s.crop);
  }

  std::vector<Season> seasons_;
};

}  // namespace

std::unique_ptr<OutputTable> make_management_table(const Control& control, const Watershed& model) {
  return std::make_unique<ManagementTable>(control, model);
}

}  // namespace swat
