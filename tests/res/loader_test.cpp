/*
 * Checks how resource libraries are loaded, read and freed, and what comes back when bytes, paths
 * or arguments are wrong. The tests build a library in memory, store it in a directory of their
 * own and give its path to DosLoadModule; the damage test also passes the same bytes to
 * registerExecutableResources, so both ways in must refuse alike. Handles obtained through load
 * are freed after the test, before the directory goes. Several output variables start with a wrong
 * value on purpose, so that a passing check proves the call wrote them.
 */
#include "library_bytes.h"
#include "platform/dos/module.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
namespace rf = resource_format;

namespace {

class LoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep test processes that run at the same time out of
        // each other's files.
        directory = fs::temp_directory_path() /
                    ("tarvo_loader_" + std::to_string(::getpid()) + "_" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed may have left a directory of this name; its files must not count
        // as this test's.
        fs::remove_all(directory);
        fs::create_directories(directory);
    }
    void TearDown() override {
        // A handle the test has already freed is still in the list; freeing it again only returns
        // an error, which is ignored here.
        for (HMODULE module : loaded)
            DosFreeModule(module);
        fs::remove_all(directory);
    }

    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) {
        std::string path = (directory / name).string();
        // The stream is a temporary, so it is closed and flushed at the end of this statement,
        // before the path reaches the loader. Opening truncates, so a name written again and
        // again, such as "cut.dll", holds only the newest bytes.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path;
    }

    // Passes no fail name buffer, so the tests of that buffer call DosLoadModule themselves. The
    // handle is kept only on success; after a failure there is nothing to free.
    APIRET load(const std::string& path, HMODULE& module) {
        APIRET rc = DosLoadModule(nullptr, 0, path.c_str(), &module);
        if (rc == NO_ERROR)
            loaded.push_back(module);
        return rc;
    }

    fs::path directory;
    std::vector<HMODULE> loaded;
};

// A library with a dialog, an empty resource and a string bundle.
std::vector<unsigned char> soundLibrary() {
    // The empty menu gets the same data offset as the bundle after it, which must be accepted. The
    // bundle has to stay last and non-empty: the file then ends in resource bytes, so that losing
    // even one byte breaks a resource.
    return libraryBytes({{RT_DIALOG, 1, bytesOf("dialog one")},
                         {RT_MENU, 7, {}},
                         {RT_STRING, 1, bytesOf("bundle")}});
}

struct Damage {
    const char* name;
    std::function<void(std::vector<unsigned char>&)> apply;
};

void putU32(std::vector<unsigned char>& bytes, std::size_t at, std::uint32_t value) {
    rf::writeU32(&bytes[at], value);
}

// Entries follow the header directly, each with its type at +0, id at +4, data offset at +8 and
// length at +12, as libraryBytes writes them.
const std::size_t FirstEntry = rf::HeaderSize;
const std::size_t SecondEntry = rf::HeaderSize + rf::EntrySize;

// Each edit starts from a fresh sound library. The wrapping count gives 0x10000001 * 16 =
// 0x100000010, which in 32 bits is only 16, the size of one entry. The offset inside the directory
// is given to the empty menu: a length of 0 does not excuse a bad offset.
const std::vector<Damage> damages = {
    {"empty file", [](auto& b) { b.clear(); }},
    {"header cut short", [](auto& b) { b.resize(rf::HeaderSize - 1); }},
    {"wrong magic", [](auto& b) { b[0] = 'X'; }},
    {"unknown version", [](auto& b) { b[rf::VersionOffset] = 2; }},
    {"reserved field set", [](auto& b) { b[rf::VersionOffset + 2] = 1; }},
    {"directory longer than the file", [](auto& b) { putU32(b, rf::CountOffset, 100); }},
    // count * 16 overflows 32 bits: the check must be done in a wider type.
    {"count that wraps", [](auto& b) { putU32(b, rf::CountOffset, 0x10000001); }},
    {"offset past the end",
     [](auto& b) { putU32(b, FirstEntry + 8, std::uint32_t(b.size() + 1)); }},
    {"length one byte too long",
     [](auto& b) {
         std::uint32_t offset = rf::readU32(&b[FirstEntry + 8]);
         putU32(b, FirstEntry + 12, std::uint32_t(b.size()) - offset + 1);
     }},
    // offset + length wraps around 2^32 and would pass a 32-bit check.
    {"length that wraps", [](auto& b) { putU32(b, FirstEntry + 12, 0xFFFFFFFF); }},
    {"resource inside the header", [](auto& b) { putU32(b, FirstEntry + 8, 4); }},
    {"resource inside the directory", [](auto& b) { putU32(b, SecondEntry + 8, SecondEntry); }},
    {"same type and id twice",
     [](auto& b) {
         // Only type and id change; the entry's offset and length stay valid, so the duplicate is
         // the sole reason to refuse the library.
         putU32(b, SecondEntry + 0, RT_DIALOG);
         putU32(b, SecondEntry + 4, 1);
     }},
};

} // namespace

TEST_F(LoaderTest, LoadsASoundLibraryAndReadsItsResources) {
    HMODULE module = 0;
    ASSERT_EQ(load(write("sound.dll", soundLibrary()), module), NO_ERROR);
    EXPECT_NE(module, 0u);

    PVOID data = nullptr;
    ULONG size = 0;
    ASSERT_EQ(DosGetResource(module, RT_DIALOG, 1, &data), NO_ERROR);
    ASSERT_EQ(DosQueryResourceSize(module, RT_DIALOG, 1, &size), NO_ERROR);
    EXPECT_EQ(std::string(static_cast<const char*>(data), size), "dialog one");
    ASSERT_EQ(DosQueryResourceSize(module, RT_MENU, 7, &size), NO_ERROR);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(DosFreeResource(data), NO_ERROR);
}

TEST_F(LoaderTest, RefusesEveryDamagedLibrary) {
    for (const Damage& damage : damages) {
        std::vector<unsigned char> bytes = soundLibrary();
        damage.apply(bytes);
        HMODULE module = 77;
        char failName[64] = "untouched";
        std::string path = write("damaged.dll", bytes);
        EXPECT_EQ(DosLoadModule(failName, sizeof failName, path.c_str(), &module), ERROR_BAD_FORMAT)
            << damage.name;
        EXPECT_EQ(module, 0u) << damage.name;
        // The 64-byte buffer takes at most 63 characters and the NUL, so a longer temporary path
        // is expected cut and a shorter one whole.
        EXPECT_EQ(std::string(failName), path.substr(0, sizeof failName - 1)) << damage.name;
        EXPECT_EQ(registerExecutableResources(bytes.data(), bytes.size()), ERROR_BAD_FORMAT)
            << damage.name;
    }
}

TEST_F(LoaderTest, RefusesEveryTruncationOfASoundLibrary) {
    std::vector<unsigned char> bytes = soundLibrary();
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        std::vector<unsigned char> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
        HMODULE module = 0;
        EXPECT_EQ(load(write("cut.dll", cut), module), ERROR_BAD_FORMAT) << "size " << size;
    }
}

TEST_F(LoaderTest, ReportsFilesThatCannotBeRead) {
    // A FIFO in a module's place is refused at once: its open must not wait for a writer.
    std::string fifo = (directory / "fifo.dll").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        APIRET expected;
    } cases[] = {
        {(directory / "missing.dll").string(), ERROR_FILE_NOT_FOUND},
        {(directory / "no" / "such" / "dir.dll").string(), ERROR_PATH_NOT_FOUND},
        {directory.string(), ERROR_ACCESS_DENIED},
        {fifo, ERROR_ACCESS_DENIED},
        {write("plain.dll", soundLibrary()) + "/below", ERROR_PATH_NOT_FOUND},
    };
    for (const Case& c : cases) {
        HMODULE module = 5;
        EXPECT_EQ(load(c.path, module), c.expected) << c.path;
        EXPECT_EQ(module, 0u);
    }
}

TEST_F(LoaderTest, CutsTheFailNameToItsBuffer) {
    std::string path = (directory / "a-rather-long-module-name.dll").string();
    char failName[8];
    std::memset(failName, 'x', sizeof failName);
    HMODULE module = 0;
    // The size given is 5 although the array has 8 bytes: four characters and the NUL fill indexes
    // 0 to 4, and index 5 is the first byte that must keep its 'x'.
    EXPECT_EQ(DosLoadModule(failName, 5, path.c_str(), &module), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(std::string(failName), path.substr(0, 4));
    EXPECT_EQ(failName[5], 'x');
}

TEST_F(LoaderTest, RefusesNullArguments) {
    HMODULE module = 0;
    EXPECT_EQ(DosLoadModule(nullptr, 0, nullptr, &module), ERROR_INVALID_PARAMETER);
    std::string path = write("sound.dll", soundLibrary());
    EXPECT_EQ(DosLoadModule(nullptr, 0, path.c_str(), nullptr), ERROR_INVALID_PARAMETER);
    ASSERT_EQ(load(path, module), NO_ERROR);
    EXPECT_EQ(DosGetResource(module, RT_DIALOG, 1, nullptr), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(DosQueryResourceSize(module, RT_DIALOG, 1, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(LoaderTest, ModulesAreIndependentAndFreedOnce) {
    HMODULE first = 0, second = 0;
    ASSERT_EQ(load(write("one.dll", libraryBytes({{RT_DIALOG, 1, bytesOf("one")}})), first),
              NO_ERROR);
    ASSERT_EQ(load(write("two.dll", libraryBytes({{RT_DIALOG, 1, bytesOf("two")}})), second),
              NO_ERROR);
    EXPECT_NE(first, second);
    PVOID data = nullptr;
    ASSERT_EQ(DosGetResource(second, RT_DIALOG, 1, &data), NO_ERROR);
    EXPECT_EQ(std::memcmp(data, "two", 3), 0);

    EXPECT_EQ(DosFreeModule(first), NO_ERROR);
    EXPECT_EQ(DosFreeModule(first), ERROR_INVALID_HANDLE);
    // Before this call data still points to the second module's resource, so the null expected
    // next shows that a failed lookup clears it.
    EXPECT_EQ(DosGetResource(first, RT_DIALOG, 1, &data), ERROR_INVALID_HANDLE);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(DosGetResource(second, RT_DIALOG, 1, &data), NO_ERROR);
    EXPECT_EQ(DosFreeModule(0), ERROR_INVALID_HANDLE);
}

TEST_F(LoaderTest, MissingResourcesAreReportedNotInvented) {
    HMODULE module = 0;
    ASSERT_EQ(load(write("sound.dll", soundLibrary()), module), NO_ERROR);
    PVOID data = &module;
    ULONG size = 9;
    // Dialog 2 has a type that exists with an id that does not; menu 1 below has an id that only
    // other types use. A match needs both.
    EXPECT_EQ(DosGetResource(module, RT_DIALOG, 2, &data), ERROR_RESOURCE_NOT_FOUND);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(DosQueryResourceSize(module, RT_MENU, 1, &size), ERROR_RESOURCE_NOT_FOUND);
    EXPECT_EQ(size, 0u);
}

TEST_F(LoaderTest, ModuleZeroIsTheExecutablesOwnLibrary) {
    std::vector<unsigned char> bytes = libraryBytes({{RT_BITMAP, 3, bytesOf("pixels")}});
    ASSERT_EQ(registerExecutableResources(bytes.data(), bytes.size()), NO_ERROR);
    bytes.assign(bytes.size(), 0); // the registered library is a copy
    PVOID data = nullptr;
    ASSERT_EQ(DosGetResource(0, RT_BITMAP, 3, &data), NO_ERROR);
    EXPECT_EQ(std::memcmp(data, "pixels", 6), 0);

    // A damaged library leaves module 0 without resources rather than with stale ones.
    EXPECT_EQ(registerExecutableResources(bytes.data(), bytes.size()), ERROR_BAD_FORMAT);
    EXPECT_EQ(DosGetResource(0, RT_BITMAP, 3, &data), ERROR_RESOURCE_NOT_FOUND);
    EXPECT_EQ(registerExecutableResources(nullptr, 0), ERROR_BAD_FORMAT);
}
