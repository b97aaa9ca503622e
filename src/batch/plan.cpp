#include "batch/plan.h"

PlanCounts Plan::counts() const {
    PlanCounts counts;
    for (const PlannedFile& file : files)
        ++(file.changes() ? counts.changing : counts.left);
    return counts;
}

bool isRefusal(LeaveReason reason) {
    switch (reason) {
    case LeaveReason::None:
    case LeaveReason::NoTag:
    case LeaveReason::Unchanged:
        return false;
    default:
        return true;
    }
}
