// Every language module as built (each lang/NAME with NAME.rc gives NAME.dll): every string the
// program uses is there, and each one takes exactly the values its callers format into it.
#include "base/globals.h"
#include "base/resource_string.h"
#include "platform/dos/module.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// The conversions of a format text, in order ("%s %d" gives "sd"); "%%" counts as none.
std::string conversionsOf(const char* text) {
    std::string conversions;
    for (const char* p = text; *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        while (*p && std::string("-+ #0123456789.l").find(*p) != std::string::npos)
            ++p;
        if (*p == '\0')
            return conversions + "?";
        if (*p != '%')
            conversions += *p;
    }
    return conversions;
}

// Strings that are formatted with values, and their conversions; every other string is shown
// or formatted as it stands, so it must hold no conversion at all.
const std::map<ULONG, std::string> formatted = {
    {2, "sd"},   {11, "s"},   {12, "s"},   {13, "s"},   {14, "s"},   {15, "s"},    {16, "s"},
    {17, "s"},   {19, "s"},   {20, "s"},   {36, "ss"},  {37, "s"},   {38, "s"},    {39, "s"},
    {43, "s"},   {44, "s"},   {49, "u"},   {51, "u"},   {52, "u"},   {56, "s"},    {57, "s"},
    {64, "uuu"}, {65, "uu"},  {70, "uuu"}, {71, "uu"},  {75, "uuu"}, {76, "uu"},   {101, "ss"},
    {102, "dd"}, {104, "sd"}, {108, "s"},  {109, "s"},  {110, "s"},  {121, "s"},   {122, "ss"},
    {123, "ss"}, {124, "ss"}, {125, "s"},  {126, "s"},  {127, "s"},  {128, "s"},   {129, "ss"},
    {130, "us"}, {131, "s"},  {132, "s"},  {134, "ss"}, {135, "ss"}, {136, "s"},   {137, "s"},
    {140, "ss"}, {192, "u"},  {200, "ss"}, {201, "ss"}, {203, "s"},  {204, "sss"}, {213, "s"},
    {220, "d"},  {221, "d"},  {233, "s"},  {234, "s"},  {240, "uu"}, {251, "d"},   {253, "d"},
    {254, "d"},  {256, "d"},  {300, "s"},  {302, "s"},  {304, "s"},  {305, "uuu"}, {306, "uu"},
    {307, "ss"}, {309, "ss"}, {321, "ss"}, {322, "s"},  {323, "s"},  {324, "s"},   {325, "s"},
    {326, "s"},
};

// The reasons of system errors (900 + the error number) that every module names in its words.
constexpr ULONG ErrorReasons[] = {901, 902, 905, 913, 920, 921, 928, 930, 936, 940};

bool required(ULONG id) {
    return (id >= 1 && id <= 57) || id == 60 || (id >= 63 && id <= 65) || (id >= 69 && id <= 72) ||
           (id >= 74 && id <= 110) || (id >= 121 && id <= 137) || id == 140 ||
           (id >= 150 && id <= 153) || (id >= 160 && id <= 175) || (id >= 180 && id <= 194) ||
           (id >= 200 && id <= 213) || (id >= 220 && id <= 235) || id == 240 ||
           (id >= 250 && id <= 256) || (id >= 300 && id <= 317) || (id >= 320 && id <= 328) ||
           (id >= 330 && id <= 333);
}

// The names of the modules: the folders of lang/ that hold a script of their own name.
std::vector<std::string> moduleNames() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TARVO_SOURCE_DIR) / "lang")) {
        const std::string name = entry.path().filename().string();
        if (std::filesystem::exists(entry.path() / (name + ".rc")))
            names.push_back(name);
    }
    return names;
}

class LanguageModule : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        std::string path = std::string(TARVO_BIN_DIR) + "/" + GetParam() + ".dll";
        ASSERT_EQ(DosLoadModule(nullptr, 0, path.c_str(), &languageModuleHandle), NO_ERROR);
    }
    void TearDown() override {
        DosFreeModule(languageModuleHandle);
        languageModuleHandle = 0;
    }
};

} // namespace

TEST_P(LanguageModule, HasEveryStringWithItsPlaceholders) {
    for (ULONG id = 0; id <= 349; ++id) {
        ResourceString string(id);
        if (!required(id)) {
            EXPECT_STREQ(string.text, "") << "string " << id << " is not used";
            continue;
        }
        EXPECT_STRNE(string.text, "") << "string " << id;
        auto found = formatted.find(id);
        EXPECT_EQ(conversionsOf(string.text), found == formatted.end() ? "" : found->second)
            << "string " << id << ": " << string.text;
    }
}

TEST_P(LanguageModule, NamesTheReasonsOfTheCommonSystemErrors) {
    for (ULONG id : ErrorReasons) {
        EXPECT_STRNE(ResourceString(id).text, "") << "string " << id;
        EXPECT_EQ(conversionsOf(ResourceString(id).text), "") << "string " << id;
    }
}

TEST_P(LanguageModule, NamesTheTwentyColumnsAndTabsDistinctly) {
    // Column titles 22-34 and column choices 84-96 are shown side by side in lists.
    for (ULONG first : {22u, 84u}) {
        std::map<std::string, ULONG> seen;
        for (ULONG id = first; id < first + 13; ++id)
            EXPECT_TRUE(seen.emplace(ResourceString(id).text, id).second) << "string " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Built, LanguageModule, ::testing::ValuesIn(moduleNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

TEST(LanguageModules, EnglishAndGermanAreBuilt) {
    const std::vector<std::string> names = moduleNames();
    for (const char* name : {"english", "deutsch"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}
