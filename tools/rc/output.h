// The files the compiler writes besides the library itself.
#pragma once

#include <string>
#include <vector>

// A C++ source that defines the library bytes as
//   extern const unsigned char SYMBOL[];  extern const std::size_t SYMBOLSize;
std::string librarySource(const std::vector<unsigned char>& library, const std::string& symbol);

// A make-style dependency file: "target: file file ..." with spaces escaped.
std::string dependencyFile(const std::string& target, const std::vector<std::string>& files);

// Writes bytes to path (through a temporary file renamed over it). False with reason on failure.
bool writeWholeFile(const std::string& path, const std::string& bytes, std::string& reason);
