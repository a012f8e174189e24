#include <iostream>

#include "app/runners.h"

namespace zw::app {

int run_bench(const Options&) {
    std::cerr << "zombie-waves bench: no scenario is part of this build yet.\n";
    return 1;
}

}  // namespace zw::app
