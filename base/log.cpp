/*
 * Writes separator lines of dashes into logs and output files.
 */
#include "log.h"

namespace base {

void write_dashes(OutFile& out, int n) {
  std::string line(static_cast<size_t>(n > 0 ? n : 0), '-');
  line += '\n';
  out.put(line.c_str());
}

}  // namespace base
