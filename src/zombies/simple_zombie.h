#pragma once
// The walking, running and crawling kinds: they differ only in content.
#include "zombies/zombies.h"

namespace zw {

class SimpleZombie : public Cloneable<SimpleZombie, Zombies> {};

}  // namespace zw
