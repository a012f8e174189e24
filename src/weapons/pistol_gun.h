#pragma once
// The pistol: the base weapon as it stands.
#include "weapons/guns.h"

namespace zw {

class PistolGun : public Cloneable<PistolGun, Guns> {};

}  // namespace zw
