#include "platform/pm/window_class.h"

// Used while controls/register.cpp does not exist: no control classes.
void registerControlClasses() {}
