// Every test program keeps its undo journal in a folder of its own (XDG_STATE_HOME, which the
// programs it starts inherit), removed when it ends, so that no test ever writes into the
// journal of the person running the tests. A test that looks at the journal sets its own.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class PrivateStateHome {
public:
    PrivateStateHome() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tarvo-test-state-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        folder = pattern;
        owner = ::getpid();
        ::setenv("XDG_STATE_HOME", folder.c_str(), 1);
    }
    ~PrivateStateHome() {
        // A child forked by a test that ends through exit() leaves the folder to its parent.
        if (::getpid() != owner)
            return;
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

private:
    std::string folder;
    pid_t owner = 0;
};

const PrivateStateHome privateStateHome;

} // namespace
