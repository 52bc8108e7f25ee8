// Opening the outputs of the swarm programs.
#pragma once
#include <string>

#include "base/out_file.h"

namespace swarm {

/// Opens an output; one that cannot be opened is reported ("Cannot open output file <path>")
/// and ends the program with failure.
void open_output(base::OutFile& out, const std::string& path, base::OpenMode mode = base::OpenMode::write);

}  // namespace swarm
