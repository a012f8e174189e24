#pragma once
// The process's resident memory, from /proc: the peak since the last reset
// and now, in MiB. Both read 0 where /proc cannot tell.
namespace zw::bench {

// Starts a new peak from what is resident now (Linux 4.0 and later).
void reset_peak_resident();
double peak_resident_mib();
double resident_mib();
// Only the process's own pages (heap, stacks): under memory pressure the
// kernel drops pages of the program and its libraries and reads them back
// later, which moves the whole resident size by many MiB while the game's
// memory stays as it was.
double anonymous_resident_mib();

}  // namespace zw::bench
