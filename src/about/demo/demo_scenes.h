// What the developer's demo program shows: the about box and each style of notice, on whatever
// driver is installed.
#pragma once

#include <string>

// The scene a command line asks for.
struct DemoScene {
    enum Kind { about, notice, usage } kind = usage;
    long style = 1;   // notice: the value of setting 24
    std::string text; // notice: the text shown
};

// --about | --notice STYLE [TEXT]. Anything else is usage.
DemoScene parseDemoArguments(int argc, char** argv);

// Shows the scene modally and returns when it has ended (the about box closed, the notice
// closed or the beeps sounded). The language module must be loaded.
void showDemoScene(const DemoScene& scene);

// The usage text.
const char* demoUsage();
