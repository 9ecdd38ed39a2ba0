#include "ExecutionState.h"

namespace timer {

TExecutionState::TExecutionState(SetState set) : set_(std::move(set)) {}

// A failed call (it gives 0) leaves the machine free to sleep, as before: nothing else to do.
void TExecutionState::Hold(bool held) {
    set_(held ? ES_CONTINUOUS | ES_SYSTEM_REQUIRED : ES_CONTINUOUS);
}

} // namespace timer
