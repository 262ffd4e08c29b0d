#include "DelayTick.h"

VANTREL_DELAY_TICKS(Linear, Repitch)
