#include "platform/pm/driver.h"

namespace {
Driver* installedDriver = nullptr;
}

Driver* currentDriver() {
    return installedDriver;
}

void setCurrentDriver(Driver* driver) {
    installedDriver = driver;
}
