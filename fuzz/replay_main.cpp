// Runs a fuzz target over every file of the directories (or files) given on the command line,
// so that the corpus and the regression inputs are replayed by ordinary builds and tests.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

static void replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

int main(int argc, char** argv) {
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path root(argv[i]);
        std::error_code error;
        if (std::filesystem::is_directory(root, error)) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
                if (entry.is_regular_file()) {
                    replay(entry.path());
                    ++count;
                }
        } else if (std::filesystem::is_regular_file(root, error)) {
            replay(root);
            ++count;
        }
    }
    // Random inputs as well, so that a target without a corpus still runs.
    std::uint32_t seed = 12345;
    std::vector<std::uint8_t> random(4096);
    for (int round = 0; round < 2000; ++round) {
        std::size_t size = (seed >> 8) % random.size();
        for (std::size_t k = 0; k < size; ++k) {
            seed = seed * 1103515245u + 12345u;
            random[k] = static_cast<std::uint8_t>(seed >> 16);
        }
        LLVMFuzzerTestOneInput(random.data(), size);
    }
    std::printf("replayed %d files and 2000 random inputs\n", count);
    return 0;
}
