#pragma once
// The ways to run the game, and the lab's tools. Each returns the process exit code.
#include "app/command_line.h"

namespace zw::app {

int run_play(const Options& options);
int run_sim(const Options& options);
int run_bench(const Options& options);
// lab merge: the outputs of sim --shard, merged to standard output.
int run_lab_merge(const Options& options);
// bench --render: the window's frame time, in the window side of the app.
int run_render_bench(const Options& options);

}  // namespace zw::app
