#include "platform/dos/beep.h"

#include "platform/pm/driver.h"

APIRET DosBeep(ULONG frequency, ULONG duration) {
    Driver* driver = currentDriver();
    if (driver == nullptr)
        return 1;
    driver->beep(frequency, duration);
    return 0;
}
