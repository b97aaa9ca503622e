// The library compiled into this test program by tarvo_embedded_resources serves module 0.
#include "base/globals.h"
#include "base/resource_string.h"
#include "platform/dos/module.h"

#include <cstddef>
#include <gtest/gtest.h>

extern const unsigned char testEmbeddedResources[];
extern const std::size_t testEmbeddedResourcesSize;

TEST(EmbeddedResources, ServeTheExecutableModule) {
    ASSERT_EQ(registerExecutableResources(testEmbeddedResources, testEmbeddedResourcesSize),
              NO_ERROR);
    // Handle 0 names the executable's own module, so the string must come from the bytes just
    // registered.
    languageModuleHandle = 0;
    EXPECT_STREQ(ResourceString(7).text, "built in");
    // Leaves module 0 without resources, so nothing registered here reaches a later test.
    registerExecutableResources(nullptr, 0);
}
