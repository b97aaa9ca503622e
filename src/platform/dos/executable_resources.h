// The resource library built into the executable (resources/, through
// tarvo_embedded_resources). The program hands it to registerExecutableResources at start.
#pragma once

#include <cstddef>

extern const unsigned char executableResources[];
extern const std::size_t executableResourcesSize;
