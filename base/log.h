// The program logs kept under ECHO/.
#pragma once
#include <string>

#include "out_file.h"

namespace base {

/// A log is an output file; kept as its own name so programs say what they hold.
using Log = OutFile;

/// Writes n dashes and a line break.
void write_dashes(OutFile& out, int n);

}  // namespace base
