#pragma once
// A header that breaks the arrows on purpose: the check must refuse it.
#include "../player/player_move.h"
