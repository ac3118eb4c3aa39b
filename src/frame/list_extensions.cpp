#include "frame/list_extensions.h"

// The helpers are templates; this unit keeps the header compiled on its own.
