// TEST STUB, until the window model defines WinQuerySysValue: the screen size from the
// current driver. Weak, so that the window model's own definition wins once it exists.
#include "platform/pm/driver.h"
#include "platform/pm/pmwin.h"

__attribute__((weak)) LONG WinQuerySysValue(HWND, LONG index) {
    Driver* driver = currentDriver();
    if (driver == nullptr) {
        return 0;
    }
    return index == SV_CXSCREEN   ? driver->screenWidth()
           : index == SV_CYSCREEN ? driver->screenHeight()
                                  : 0;
}
