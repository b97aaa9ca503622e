// Containers: sorting by each kind of column (texts in the person's collation, numbers as
// numbers, times), stable in both directions, with the owner's comparisons too; and a
// container of 100,000 records, which names rows far beyond 16 bits.
#include "container_test_support.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using pmtest::Owner;
using pmtest::send;
using pmtest::Track;
using pmtest::TrackContainer;
using pmtest::TrackText;
using Texts = std::vector<std::string>;

// Sorts by a column's kind alone: the comparison member stays null, so the container compares the
// values itself. `column` indexes `c.fields` and must name an existing field.
void sortBy(TrackContainer& c, LONG column, bool descending) {
    CNRSORTFIELD sort{c.fields[column], descending ? TRUE : FALSE, nullptr, nullptr};
    EXPECT_EQ(send(c.window, CM_SORTBYFIELD, MPFROMP(&sort)), TRUE);
}

// Names tell equal values apart, to show that equal values keep their order.
const std::vector<TrackText> tracks = {
    {"ten", 10, 600, ""}, {"two", 2, 125, ""},  {"none", 0, 0, ""},
    {"100", 100, 61, ""}, {"two'", 2, 125, ""},
};

// The column number serves twice, as the index into `c.fields` for sorting and into
// `view().columns` for the indicator; the two agree because no column is hidden here.
struct KindCase {
    const char* name;
    LONG column;
    bool descending;
    Texts shown; // the name column afterwards
};
// "two" and "two'" share the values 2 and 125, so they must stand in that order in both
// directions; turning the ascending result round would swap them. Compared as texts, 100 would
// come before 2, and 10:00 before 2:05.
const KindCase kindCases[] = {
    {"numbers ascending", TrackContainer::track, false, {"none", "two", "two'", "ten", "100"}},
    {"numbers descending", TrackContainer::track, true, {"100", "ten", "two", "two'", "none"}},
    {"times ascending", TrackContainer::time, false, {"none", "100", "two", "two'", "ten"}},
    {"times descending", TrackContainer::time, true, {"ten", "two", "two'", "100", "none"}},
};

TEST(ContainerSort, NumbersAndTimesSortAsNumbersAndKeepTheOrderOfEqualOnes) {
    for (const KindCase& row : kindCases) {
        // A fresh container for each case, since a stable sort would carry the order left by the
        // previous case into the equal rows.
        Owner owner;
        TrackContainer c(owner, 0);
        c.add(tracks);
        sortBy(c, row.column, row.descending);
        EXPECT_EQ(c.column(TrackContainer::name), row.shown) << row.name;
        EXPECT_EQ(c.view().columns[std::size_t(row.column)].sorted, row.descending ? -1 : 1)
            << row.name;
    }
}

// In the C locale (as in tests and tarvo-cli) texts collate byte by byte.
TEST(ContainerSort, TextsInTheCLocaleSortByTheirBytes) {
    Owner owner;
    TrackContainer c(owner, 0);
    c.add({{"b", 0, 0, ""},
           {"B", 0, 0, ""},
           {"\xC3\x84", 0, 0, ""},
           {"a", 0, 0, ""},
           {"", 0, 0, ""}});
    sortBy(c, TrackContainer::name, false);
    // Bytes count as unsigned: 0xC3 is above 'b' (0x62), so the umlaut comes last. Taken as signed
    // it would be negative and come before "B".
    EXPECT_EQ(c.column(TrackContainer::name), (Texts{"", "B", "a", "b", "\xC3\x84"}));
}

// The person's locale: German, made with localedef into a directory of the test's own.
class GermanCollation : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = std::filesystem::temp_directory_path() /
                 ("tarvo-locale-" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder);
        // The last part of the path must be the name that `SetUp` gives to `setlocale`, which
        // looks for it below `LOCPATH`.
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + folder.string() + "/de_DE.UTF-8' >/dev/null 2>&1";
        // The status is not judged here: if the locale was not made, the assertion in `SetUp`
        // fails and names the folder.
        [[maybe_unused]] const int status = std::system(command.c_str());
        ::setenv("LOCPATH", folder.c_str(), 1);
    }
    static void TearDownTestSuite() {
        ::unsetenv("LOCPATH");
        // With an error code the removal does not throw, so leftovers in the temporary folder
        // cannot fail the suite.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    void SetUp() override {
        ASSERT_NE(std::setlocale(LC_COLLATE, "de_DE.UTF-8"), nullptr)
            << "localedef (package locales) could not make de_DE.UTF-8 in " << folder;
    }
    // The locale belongs to the whole process; left German, it would change the byte order that
    // the C locale test expects.
    void TearDown() override { std::setlocale(LC_COLLATE, "C"); }

    static inline std::filesystem::path folder;
};

TEST_F(GermanCollation, TextsSortAsTheLocaleCollatesThem) {
    Owner owner;
    TrackContainer c(owner, 0);
    // The literal of "Straße" is cut after \x9F because a hex escape takes in all hex digits that
    // follow, and "e" is one.
    for (const char* name : {"Zebra", "\xC3\x84pfel", "apfel", "Apfel", "Birne", "\xC3\xA4pfel",
                             "Stra\xC3\x9F"
                             "e",
                             "Strasse"})
        c.add({{name, 0, 0, ""}});
    sortBy(c, TrackContainer::name, false);
    EXPECT_EQ(c.column(TrackContainer::name),
              (Texts{"apfel", "Apfel", "\xC3\xA4pfel", "\xC3\x84pfel", "Birne", "Strasse",
                     "Stra\xC3\x9F"
                     "e",
                     "Zebra"}));
    sortBy(c, TrackContainer::name, true);
    EXPECT_EQ(c.column(TrackContainer::name).front(), "Zebra");
    EXPECT_EQ(c.column(TrackContainer::name).back(), "apfel");
}

SHORT byTitleLength(RECORDCORE* a, RECORDCORE* b, PVOID) {
    const auto lengthOf = [](RECORDCORE* r) {
        return std::strlen(reinterpret_cast<Track*>(r)->title);
    };
    // Compared rather than subtracted: lengths are unsigned, so 1 - 3 would wrap round instead of
    // being negative. Both titles must be non-null for `strlen`.
    return SHORT(lengthOf(a) < lengthOf(b) ? -1 : lengthOf(a) > lengthOf(b) ? 1 : 0);
}

TEST(ContainerSort, TheOwnersComparisonSortsStablyAndTakesTheIndicatorAway) {
    Owner owner;
    TrackContainer c(owner, 0);
    c.add({{"1", 0, 0, "ccc"}, {"2", 0, 0, "a"}, {"3", 0, 0, "bb"}, {"4", 0, 0, "d"}});
    sortBy(c, TrackContainer::name, true);
    EXPECT_EQ(send(c.window, CM_SORTRECORD, MPFROMP(reinterpret_cast<void*>(byTitleLength))), TRUE);
    // The sort by name left 4, 3, 2, 1. Titles "d" and "a" are equally long, so 4 stays before 2;
    // starting from the order of insertion, 2 would come first.
    EXPECT_EQ(c.column(TrackContainer::name), (Texts{"4", "2", "3", "1"}));
    EXPECT_EQ(c.view().columns[TrackContainer::name].sorted, 0);
    EXPECT_EQ(send(c.window, CM_SORTRECORD, nullptr), FALSE);
    // With the indicator on a column the owner sorts by its own comparison.
    CNRSORTFIELD sort{c.fields[TrackContainer::title], TRUE, byTitleLength, nullptr};
    EXPECT_EQ(send(c.window, CM_SORTBYFIELD, MPFROMP(&sort)), TRUE);
    // Descending puts the longest title first, yet 4 and 2 keep the order they had before.
    EXPECT_EQ(c.column(TrackContainer::name), (Texts{"1", "3", "4", "2"}));
    EXPECT_EQ(c.view().columns[TrackContainer::title].sorted, -1);
}

// A comparison that contradicts itself may give any order, but every record stays listed once.
SHORT coinToss(RECORDCORE*, RECORDCORE*, PVOID storage) {
    auto& random = *static_cast<std::mt19937*>(storage);
    // The remainder becomes an int before 1 is taken away, giving -1, 0 or 1; in unsigned
    // arithmetic 0 - 1 would wrap.
    return SHORT(int(random() % 3) - 1);
}

TEST(ContainerSort, AComparisonThatContradictsItselfLosesNoRecord) {
    Owner owner;
    TrackContainer c(owner, 0);
    std::vector<TrackText> rows;
    for (int i = 0; i < 500; ++i)
        rows.push_back({std::to_string(i), ULONG(i), 0, ""});
    c.add(rows);
    // A fixed seed repeats the same contradictory answers in each run.
    std::mt19937 random(29);
    send(c.window, CM_SORTRECORD, MPFROMP(reinterpret_cast<void*>(coinToss)), MPFROMP(&random));
    const Texts names = c.column(TrackContainer::name);
    // The set merges repeated names, so a record lost in favour of a second copy of another would
    // leave fewer than 500.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 500u);
}

// 100,000 records, inserted in one batch: rows beyond 65,535 are named, sorted and selected.
TEST(ContainerSort, AHundredThousandRecords) {
    constexpr ULONG Count = 100'000;
    Owner owner;
    TrackContainer c(owner, CCS_EXTENDSEL);
    std::vector<TrackText> rows;
    // 7919 shares no factor with 100,000, so the track numbers are 0 to 99,999 in mixed order,
    // each once. Sorted descending, row n therefore shows 99,999 - n.
    for (ULONG i = 0; i < Count; ++i)
        rows.push_back({"file" + std::to_string(i), (i * 7919) % Count, i, ""});
    const std::vector<Track*> records = c.add(rows);
    EXPECT_EQ(c.count(), LONG(Count));
    sortBy(c, TrackContainer::track, true);
    ContainerCell cell{70'000, TrackContainer::track, {}};
    send(c.window, CM_QUERYCELLTEXT, MPFROMP(&cell));
    // Row 70,000 shows 29,999. Cut to 16 bits the row would be 4,464, which shows 95,535.
    EXPECT_EQ(cell.text, std::to_string(Count - 1 - 70'000));
    inputClickItem(c.window, 70'000, 0);
    inputKey(KC_CHAR | KC_CTRL, 'a', 0);
    EXPECT_EQ(c.view().selected, (std::vector<std::pair<LONG, LONG>>{{0, LONG(Count) - 1}}));
    EXPECT_EQ(c.view().cursorRow, 70'000);
    // More records than MPFROM2SHORT can count go in one removal.
    const std::vector<Track*> going(records.begin(), records.begin() + 70'000);
    // The records are the first 70,000 in order of insertion, scattered over the sorted rows. The
    // answer is the number left, 30,000.
    EXPECT_EQ(
        send(c.window, CM_REMOVERECORD, MPFROMP(going.data()), MPFROMRECORDCOUNT(70'000, CMA_FREE)),
        LONG(Count) - 70'000);
    // A count of 0 with no array removes all that remain.
    EXPECT_EQ(send(c.window, CM_REMOVERECORD, nullptr, MPFROM2SHORT(0, CMA_FREE)), 0);
}

} // namespace
