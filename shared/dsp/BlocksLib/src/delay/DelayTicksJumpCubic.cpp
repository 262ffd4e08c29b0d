#include "DelayTick.h"

VANTREL_DELAY_TICKS(Cubic, Jump)
