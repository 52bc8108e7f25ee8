// The stand-in model's physics: deterministic weather, a soil and groundwater store per HRU,
// subbasins as area-weighted sums of their HRUs, a chain of reaches and reservoirs on them.
#pragma once
#include <string>
#include <vector>

#include "standin_inputs.h"

namespace swat {

/// Water balance terms of one day in mm (sediment yield in t/ha).
struct WaterDay {
  double precip = 0, snowfall = 0, snowmelt = 0, pet = 0, et = 0, sw = 0, perc = 0, surq = 0,
         latq = 0, gwq = 0, wyld = 0, recharge = 0, syld = 0;
};

struct Hru {
  int number = 0;         // 1.. over the whole watershed
  int subbasin = 0;       // 1..
  int in_subbasin = 0;    // 1.. within its subbasin
  int land_use = 0;       // 0..3, index of its land-use row
  double area_km2 = 0;
  double runoff_coef = 0; // share of water input that runs off from a dry soil
  double capacity = 0;    // soil storage, mm
  int layers = 0;         // soil layers
  double snow = 0, soil = 0, ground = 0;  // stores, mm
  WaterDay day;
};

struct Subbasin {
  double area_km2 = 0;
  double temperature = 0;  // deg C
  WaterDay day;            // area-weighted over its HRUs
};

/// Flows in m3/s, sediment in t per day.
struct Reach {
  double drainage_km2 = 0;
  double flow_in = 0, flow_out = 0, evap = 0, tloss = 0, sed_in = 0, sed_out = 0;
};

/// Volumes in m3, flows in m3/s, sediment in t per day.
struct Reservoir {
  double volume = 0;
  double flow_in = 0, flow_out = 0, precip = 0, evap = 0, seep = 0, sed_in = 0, sed_out = 0;
};

/// Land-use code of the HRU table (a4) for a land-use index.
const char* land_use_code(int land_use);

class Watershed {
 public:
  Watershed(const Layout& layout, const Parameters& parameters);
  /// Simulates one day: `day_index` counts days from the start (0..), `doy` is the day of the
  /// year (1..days_in_year).
  void simulate_day(long day_index, int doy, int days_in_year);

  const std::vector<Hru>& hrus() const { return hrus_; }
  const std::vector<Subbasin>& subbasins() const { return subs_; }
  const std::vector<Reach>& reaches() const { return reaches_; }
  const std::vector<Reservoir>& reservoirs() const { return reservoirs_; }
  /// Water of soil layer k (0..) of an HRU, mm; the layers hold its soil store.
  double layer_water(const Hru& hru, int k) const;

 private:
  void weather(int sub, long day_index, int doy, int days_in_year, double& precip, double& temp, double& pet) const;
  void soil_day(Hru& hru, double precip, double temp, double pet) const;

  Parameters par_;
  std::vector<Hru> hrus_;
  std::vector<Subbasin> subs_;
  std::vector<Reach> reaches_;
  std::vector<Reservoir> reservoirs_;
  std::vector<double> precip_, pet_;  // today's, per subbasin
};

}  // namespace swat
