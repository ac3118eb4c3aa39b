#pragma once

namespace pw {

// How a pooled object is hidden while it waits in its pool.
enum class PoolBehaviour {
    Deactivate = 0,   // the object is deactivated
    Transparent = 1,  // it stays active, with its group transparent and untouchable
};

}  // namespace pw
