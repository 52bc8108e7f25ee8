/*
 * Keeps one scratch project per fuzzing process. enter_project, on its first call only, makes a
 * private temporary folder, makes it the working directory and creates the run folders, so the
 * targets' relative paths land there. copy_project copies a fixture folder in, and write_file
 * replaces a file with each input's bytes.
 */
#include "fuzz/fuzz_project.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fuzz {

void enter_project() {
  static bool entered = false;
  if (entered) return;
  char pattern[] = "/tmp/wcal_fuzz_XXXXXX";
  if (!mkdtemp(pattern)) std::abort();
  std::filesystem::current_path(pattern);
  for (const char* folder : {"ECHO", "Orvan.IN", "Orvan.OUT", "Marlo.IN", "Marlo.OUT"})
    std::filesystem::create_directory(folder);
  entered = true;
}

void copy_project(const char* from) {
  static std::set<std::string> copied;
  // insert's second is false for a path already copied, so later inputs keep whatever the targets
  // have since written over the copied files.
  if (!copied.insert(from).second) return;
  std::filesystem::copy(from, ".", std::filesystem::copy_options::recursive |
                                       std::filesystem::copy_options::overwrite_existing);
}

void write_file(const std::string& name, const uint8_t* data, size_t size) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void write_file(const std::string& name, const std::string& text) {
  write_file(name, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

}  // namespace fuzz
