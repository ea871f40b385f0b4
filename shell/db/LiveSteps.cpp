/*
 * The one LiveSteps record, made on first call and shared by every caller.
 */
#include "shell/db/LiveSteps.h"

namespace db {

LiveSteps &liveSteps()
{
    static LiveSteps steps;
    return steps;
}

} // namespace db
