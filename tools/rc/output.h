// The files the compiler writes besides the library itself.
#pragma once

#include <map>
#include <string>
#include <vector>

// A C++ source that defines the library bytes as
//   extern const unsigned char SYMBOL[];  extern const std::size_t SYMBOLSize;
std::string librarySource(const std::vector<unsigned char>& library, const std::string& symbol);

// A make-style dependency file: "target: file file ..." with spaces escaped.
std::string dependencyFile(const std::string& target, const std::vector<std::string>& files);

// Writes bytes to path (through a temporary file renamed over it). False with reason on failure.
bool writeWholeFile(const std::string& path, const std::string& bytes, std::string& reason);

// The command line of a compiler: options that each take a value, and one input file. The
// keys of `options` name the options it takes ("-o", "--depfile" ...); their values are filled
// in. False for anything else, or when the input or the value of "-o" is missing.
bool readCompilerArguments(int argc, char** argv, std::map<std::string, std::string>& options,
                           std::string& input);

// writeWholeFile; on failure says "TOOL: cannot write PATH: REASON" on standard error.
bool writeToolOutput(const char* tool, const std::string& path, const std::string& bytes);
