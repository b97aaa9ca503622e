// Test paths for the file list benchmarks.
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <vector>

// n distinct paths of a music collection, in the scrambled order a directory scan finds them.
inline std::vector<std::string> makeMusicPaths(std::size_t n) {
    std::vector<std::string> paths;
    paths.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        paths.push_back("/home/user/music/artist " + std::to_string(i % 997) + "/album " +
                        std::to_string(i % 89) + "/" + std::to_string(i % 20 + 1) + " - track " +
                        std::to_string(i) + ".mp3");
    }
    std::shuffle(paths.begin(), paths.end(), std::mt19937(12345));
    return paths;
}
