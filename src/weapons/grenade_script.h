#pragma once
// The grenade the player can hold in slot 5. It is drawn and put away like
// any weapon, and does nothing in the hand: it is never thrown.
#include "engine/scene/component.h"

namespace zw {

class GrenadeScript : public Cloneable<GrenadeScript> {};

}  // namespace zw
