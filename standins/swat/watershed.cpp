/*
 * Simulates a synthetic watershed one day at a time. The constructor builds subbasins and their
 * HRUs, a chain of reaches, and reservoirs from a Layout and Parameters. simulate_day makes
 * weather for each subbasin and runs each HRU's snow, soil and groundwater stores. It weights the
 * HRU days by area into subbasin days, then routes water yield and sediment down the reaches in
 * order, passing through reservoir r where it sits on reach r. Snow, soil, ground and reservoir
 * volume carry over between calls, so days must be simulated in order.
 */
#include "watershed.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace swat {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kSecondsPerDay = 86400;

// Per land use: code, runoff exponent (the soil's share 1-(1-c)^m runs off) and storage factor.
struct LandUse { const char* code; double runoff_power; double storage_factor; };
constexpr LandUse kLandUses[4] = {
    {"CRPA", 1.25, 0.8}, {"GRAS", 0.85, 1.0}, {"WOOD", 0.6, 1.4}, {"NOCR", 1.0, 1.15}};

}  // namespace

const char* land_use_code(int land_use) { return kLandUses[land_use].code; }

Watershed::Watershed(const Layout& layout, const Parameters& parameters) : par_(parameters) {
  int n_sub = layout.subbasins;
  int per_sub = layout.hrus_per_subbasin;
  subs_.resize(static_cast<size_t>(n_sub));
  reaches_.resize(static_cast<size_t>(n_sub));
  double share_total = 0;
  // HRU h gets a share h+1 of the sum; with two HRUs the total is 2 + 3 = 5, so the shares are 0.4
  // and 0.6 and they add up to the subbasin area.
  for (int h = 1; h <= per_sub; ++h) share_total += h + 1;
  double drainage = 0;
  for (int i = 1; i <= n_sub; ++i) {
    Subbasin& sub = subs_[static_cast<size_t>(i - 1)];
    // Example: subbasin 1 is 8 + 4.5 x 7 + 0.25 = 39.75 km2, and subbasin 2 is 8 + 4.5 x 3 + 0.5 =
    // 22 km2.
    sub.area_km2 = 8 + 4.5 * ((i * 7) % 11) + 0.25 * (i % 5);
    drainage += sub.area_km2;
    // The drainage is cumulative because reach i receives the water of subbasins 1 to i.
    reaches_[static_cast<size_t>(i - 1)].drainage_km2 = drainage;
    for (int h = 1; h <= per_sub; ++h) {
      Hru hru;
      // HRUs are numbered consecutively across subbasins and stored grouped by subbasin, which
      // simulate_day relies on.
      hru.number = static_cast<int>(hrus_.size()) + 1;
      hru.subbasin = i;
      hru.in_subbasin = h;
      hru.land_use = (h - 1) % 4;
      const LandUse& use = kLandUses[hru.land_use];
      hru.area_km2 = sub.area_km2 * (h + 1) / share_total;
      hru.runoff_coef = 1 - std::pow(1 - par_.runoff_coef, use.runoff_power);
      hru.capacity = par_.storage_mm * use.storage_factor;
      // Even-numbered HRUs get one more layer than the layout gives.
      hru.layers = layout.layers + (hru.number % 2 == 0 ? 1 : 0);
      hru.soil = 0.5 * hru.capacity;
      hru.ground = 10;
      hrus_.push_back(hru);
    }
  }
  reservoirs_.resize(static_cast<size_t>(layout.reservoirs));
  // Reservoir r sits on reach r, so the reservoir count must not exceed the subbasin count; it
  // starts with 2e4 m3 per km2 drained.
  for (size_t r = 0; r < reservoirs_.size(); ++r) reservoirs_[r].volume = 2e4 * reaches_[r].drainage_km2;
}

void Watershed::weather(int sub, long day_index, int doy, int days_in_year, double& precip, double& temp,
                        double& pet) const {
  double t = static_cast<double>(day_index);
  // doy sets the seasonal phase at mid-day, while day_index drives the shorter cycles that run on
  // across years.
  double phase = kTwoPi * (doy - 0.5) / days_in_year;
  double wet = 1.2 * std::sin(phase - 1.2 + 0.3 * sub) + 2.6 * std::sin(kTwoPi * t / 6.3 + 0.9 * sub) +
               1.8 * std::sin(kTwoPi * t / 2.9 + 2.1 * sub) + 1.2 * std::sin(kTwoPi * t / 17.0 + 0.5 * sub) - 0.9;
  precip = 3.5 * std::max(0.0, wet);
  temp = 9 - 11 * std::cos(phase) + 2.5 * std::sin(kTwoPi * t / 8.7 + 0.6 * sub) - 1.5 * std::sin(0.7 * sub);
  pet = 0.3 + 0.17 * std::max(0.0, temp);
}

void Watershed::soil_day(Hru& hru, double precip, double temp, double pet) const {
  WaterDay& d = hru.day;
  // The day record is reset, so amounts that do not occur today, such as snowfall on warm days,
  // stay zero.
  d = WaterDay{};
  d.precip = precip;
  d.pet = pet;
  double rain = precip;
  if (temp < 0) {
    d.snowfall = precip;
    hru.snow += precip;
    rain = 0;
  } else {
    d.snowmelt = std::min(hru.snow, 0.45 * temp);
    hru.snow -= d.snowmelt;
  }
  double input = rain + d.snowmelt;
  double cap = hru.capacity;
  // Runoff grows from the dry share towards all of the input as the soil fills.
  double full = hru.soil / cap;
  // Example: with runoff_coef 0.3 and the soil half full, 0.3 + 0.7 x 0.125 = 0.3875 of the input
  // runs off.
  d.surq = input * (hru.runoff_coef + (1 - hru.runoff_coef) * full * full * full);
  hru.soil += input - d.surq;
  // Water above capacity leaves the soil at once and counts as percolation.
  double excess = std::max(0.0, hru.soil - cap);
  hru.soil -= excess;
  d.et = hru.soil * (1 - std::exp(-pet / cap));
  hru.soil -= d.et;
  double drain = 0.05 * hru.soil * (hru.soil / cap);
  hru.soil -= drain;
  d.perc = excess + drain;
  d.recharge = par_.baseflow_share * d.perc;
  d.latq = d.perc - d.recharge;
  hru.ground += d.recharge;
  d.gwq = par_.recession_k * hru.ground;
  hru.ground -= d.gwq;
  d.wyld = d.surq + d.latq + d.gwq;
  d.sw = hru.soil;
  d.syld = 0.004 * std::pow(d.surq, 1.3);
}

void Watershed::simulate_day(long day_index, int doy, int days_in_year) {
  size_t h = 0;
  precip_.resize(subs_.size());
  pet_.resize(subs_.size());
  for (size_t i = 0; i < subs_.size(); ++i) {
    Subbasin& sub = subs_[i];
    double precip, temp, pet;
    weather(static_cast<int>(i) + 1, day_index, doy, days_in_year, precip, temp, pet);
    sub.temperature = temp;
    WaterDay sum;
    // h continues from the previous subbasin, taking that subbasin's HRUs in turn.
    for (; h < hrus_.size() && hrus_[h].subbasin == static_cast<int>(i) + 1; ++h) {
      Hru& hru = hrus_[h];
      soil_day(hru, precip, temp, pet);
      // The area weights of a subbasin's HRUs add up to 1, so sums are area-weighted means in mm.
      double w = hru.area_km2 / sub.area_km2;
      const WaterDay& d = hru.day;
      sum.precip += w * d.precip;
      sum.snowfall += w * d.snowfall;
      sum.snowmelt += w * d.snowmelt;
      sum.pet += w * d.pet;
      sum.et += w * d.et;
      sum.sw += w * d.sw;
      sum.perc += w * d.perc;
      sum.surq += w * d.surq;
      sum.latq += w * d.latq;
      sum.gwq += w * d.gwq;
      sum.wyld += w * d.wyld;
      sum.recharge += w * d.recharge;
      sum.syld += w * d.syld;
    }
    sub.day = sum;
    precip_[i] = precip;
    pet_[i] = pet;
  }
  // Reach i takes its subbasin's water yield and what leaves reach i-1 (or its reservoir).
  double upstream_flow = 0, upstream_sed = 0;
  for (size_t i = 0; i < reaches_.size(); ++i) {
    Reach& r = reaches_[i];
    const Subbasin& sub = subs_[i];
    // mm over km2 times 1000 gives m3, divided by seconds per day for m3/s: 1 mm on 40 km2 is
    // about 0.463 m3/s.
    double local = sub.day.wyld * sub.area_km2 * 1000 / kSecondsPerDay;
    r.flow_in = local + upstream_flow;
    r.evap = r.flow_in * 0.004 * pet_[i] / (1 + pet_[i]);
    r.tloss = 0.012 * r.flow_in;
    r.flow_out = r.flow_in - r.evap - r.tloss;
    r.sed_in = sub.day.syld * sub.area_km2 * 100 + upstream_sed;
    r.sed_out = r.sed_in * (r.flow_out + 0.05) / (r.flow_out + 0.35);
    upstream_flow = r.flow_out;
    upstream_sed = r.sed_out;
    // The reservoir on this reach takes the reach outflow, and its release replaces that outflow
    // as the input of the next reach.
    if (i < reservoirs_.size()) {
      Reservoir& res = reservoirs_[i];
      res.flow_in = r.flow_out;
      res.sed_in = r.sed_out;
      constexpr double kSurfaceM2 = 5e4;
      res.precip = precip_[i] * kSurfaceM2 / 1000;
      res.volume += res.flow_in * kSecondsPerDay + res.precip;
      // Evaporation is capped at the stored volume, so the volume never goes negative here.
      res.evap = std::min(res.volume, pet_[i] * kSurfaceM2 / 1000);
      res.volume -= res.evap;
      res.seep = 2e-4 * res.volume;
      double release = 0.07 * res.volume;
      res.volume -= res.seep + release;
      res.flow_out = release / kSecondsPerDay;
      res.sed_out = 0.3 * res.sed_in;
      upstream_flow = res.flow_out;
      upstream_sed = res.sed_out;
    }
  }
}

double Watershed::layer_water(const Hru& hru, int k) const {
  // Layers thicken downwards: layer k holds a share k+1 of 1+2+..+n.
  int n = hru.layers;
  // Example with three layers: the shares are 1/6, 2/6 and 3/6 for k = 0, 1 and 2, adding up to
  // the soil store.
  return hru.soil * (k + 1) / (n * (n + 1) / 2.0);
}

}  // namespace swat
