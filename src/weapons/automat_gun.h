#pragma once
// The assault rifle: the base weapon as it stands, tuned faster in content.
#include "weapons/guns.h"

namespace zw {

class AutomatGun : public Cloneable<AutomatGun, Guns> {};

}  // namespace zw
