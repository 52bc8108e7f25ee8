/*
 * Holds the one Random15 behind rand15, made at its first call.
 */
#include "random15.h"

namespace base {

int rand15() {
  static Random15 generator;
  return generator.next();
}

}  // namespace base
