/*
 * Dispatches one executable to many programs by the name it was started under. The last path part
 * of argv[0] is matched against program_table, and the matched program's main runs only when no
 * arguments are given.
 */
#include "base/multi_call.h"

#include <cstdio>
#include <cstring>

#ifndef WATERSHED_VERSION
// Printed in both error texts when the build defines no version.
#define WATERSHED_VERSION "unknown"
#endif

namespace base {

int run_multi_call(int argc, char** argv) {
  const char* started = argc > 0 && argv[0] ? argv[0] : "";
  const char* slash = std::strrchr(started, '/');
  const char* name = slash ? slash + 1 : started;
  for (int i = 0; i < program_count; ++i) {
    if (std::strcmp(program_table[i].name, name) != 0) continue;
    if (argc > 1) {
      std::fprintf(stderr, "%s: takes no arguments; run it in the project folder (watershed calibration %s)\n",
                   name, WATERSHED_VERSION);
      // Status 2, as for a name that matches no program.
      return 2;
    }
    return program_table[i].main();
  }
  std::fprintf(stderr, "%s: not a program; start a program by its name, a link to this file (watershed calibration %s)\n",
               name, WATERSHED_VERSION);
  return 2;
}

}  // namespace base

int main(int argc, char** argv) { return base::run_multi_call(argc, argv); }
