// A temporary project folder for running the stand-in model inside a test.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "standins/swat/simulation.h"
#include "standins/swat/standin_inputs.h"

namespace swat_test {

class TempProject {
 public:
  TempProject() {
    char pattern[] = "/tmp/swat_test.XXXXXX";
    dir_ = mkdtemp(pattern);
    previous_ = std::filesystem::current_path();
  }
  ~TempProject() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
  }
  void write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ + "/" + name) << text;
  }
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
    std::filesystem::current_path(dir_);
    std::string message;
    try {
      swat::run_standin();
    } catch (const swat::RunError& e) {
      message = e.what();
    }
    std::filesystem::current_path(previous_);
    return message;
  }
  std::string path(const std::string& name) const { return dir_ + "/" + name; }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir_ + "/" + name); }
  std::vector<std::string> lines(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  }
  std::string text(const std::string& name) const {
    std::ifstream in(dir_ + "/" + name);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::string dir_;
  std::filesystem::path previous_;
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
