// A temporary directory for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempTree {
public:
    TempTree() {
        char pattern[] = "/tmp/tarvo_cli_XXXXXX";
        root = mkdtemp(pattern) != nullptr ? pattern : "";
    }
    ~TempTree() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;

    // Creates a file (and its directories) holding text; returns its path.
    std::filesystem::path file(const std::string& relative, const std::string& text = "x") {
        std::filesystem::path path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    std::filesystem::path directory(const std::string& relative) {
        std::filesystem::create_directories(root / relative);
        return root / relative;
    }

    std::filesystem::path root;
};
