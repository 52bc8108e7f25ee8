// The test project folder of the stand-in model, and helpers for reading its tables.
#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "base/tests/test_files.h"
#include "standins/swat/simulation.h"
#include "standins/swat/standin_inputs.h"

namespace swat_test {

/// The test project folder, with the stand-in model's inputs and a run of the model inside it.
class TempProject : public TempFolder {
 public:
  /// file.cio with the four values on lines 8, 9, 59 and 60.
  void control(int years, int first_year, int print_code, int skip_years) const {
    std::ostringstream s;
    for (int line = 1; line <= 60; ++line) {
      if (line == 8) s << "  " << years << "   | NBYR\n";
      else if (line == 9) s << "  " << first_year << "   | IYR\n";
      else if (line == 59) s << "  " << print_code << "   | IPRINT\n";
      else if (line == 60) s << "  " << skip_years << "   | NYSKIP\n";
      else s << "line " << line << "\n";
    }
    write("file.cio", s.str());
  }
  void layout(int subbasins, int hrus, int reservoirs, int layers, const std::string& tables) const {
    write("standin.cfg", std::to_string(subbasins) + " | subbasins\n" + std::to_string(hrus) + " | hrus\n" +
                             std::to_string(reservoirs) + " | reservoirs\n" + std::to_string(layers) +
                             " | layers\n" + tables);
  }
  /// Runs the model in the folder; the failure message, or "" on success.
  std::string run() const {
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(root);
    std::string message;
    try {
      swat::run_standin();
    } catch (const swat::RunError& e) {
      message = e.what();
    }
    std::filesystem::current_path(before);
    return message;
  }
};

inline std::vector<std::string> tokens(const std::string& line) {
  std::istringstream s(line);
  std::vector<std::string> out;
  for (std::string t; s >> t;) out.push_back(t);
  return out;
}

/// Characters first..last (1-based, inclusive) of a line.
inline std::string cols(const std::string& line, int first, int last) {
  return line.substr(static_cast<size_t>(first - 1), static_cast<size_t>(last - first + 1));
}

inline std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace swat_test
