/*
 * Checks the option's number, then builds a pool from it; 0 from the first function is its refusal
 * and not a count for the second.
 */
#include "cli/jobs_option.h"

#include <charconv>

unsigned commandJobs(const CommandLine& line, std::string& message) {
    auto given = line.values.find(JobsOption);
    if (given == line.values.end())
        return DefaultJobs;
    const std::string& text = given->second;
    unsigned jobs = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    // from_chars stops at the first non-digit, so "8x" fails the end check; an empty text or "-1"
    // fails with an error.
    if (error != std::errc() || end != text.data() + text.size() || jobs < 1 || jobs > MaxJobs) {
        message = std::string(JobsOption) + " takes a number of files from 1 to " +
                  std::to_string(MaxJobs) + ", not \"" + text + "\"";
        return 0;
    }
    return jobs;
}

std::unique_ptr<WorkPool> commandPool(const CommandLine& line, unsigned jobs) {
    Spread spread = line.values.count(JobsOption) != 0 ? Spread::always : Spread::whenSlow;
    return std::make_unique<WorkPool>(threadsForJobs(jobs), spread);
}
