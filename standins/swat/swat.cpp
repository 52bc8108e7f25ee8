// The stand-in watershed model: reads file.cio, standin.cfg and standin.par and writes the
// output tables that standin.cfg lists.
#include "base/program.h"
#include "simulation.h"
#include "standin_inputs.h"

int main() {
  base::run_program([] {
    try {
      swat::run_standin();
    } catch (const swat::RunError& e) {
      base::fail("%s\n", e.what());
    }
    return 0;
  });
}
