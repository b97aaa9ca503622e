// The list's bytes into a file that is replaced whole (platform/prf/replacing_file.h).
#pragma once

#include "batch/list_table.h"
#include "platform/prf/replacing_file.h"

class ListFileSink : public ListSink {
public:
    explicit ListFileSink(ReplacingFile& file) : file(file) {}
    bool write(std::string_view text) override { return file.write(text); }
    int error() const override { return file.error(); }

private:
    ReplacingFile& file;
};
