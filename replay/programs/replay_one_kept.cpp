/*
 * Starts the replay program kReplayOneKept through base::run_program.
 */
#include "base/program.h"
#include "replay/replay.h"

int main() { base::run_program([] { return replay::run_replay(replay::kReplayOneKept); }); }
