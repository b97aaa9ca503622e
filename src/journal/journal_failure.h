// Why the journal could not be read or written, as a value; each front end says it in its words.
#pragma once

#include <string>

enum class JournalProblem {
    None,
    NoLocation,         // neither XDG_STATE_HOME nor a home folder says where it lives
    CannotCreateFolder, // its folder could not be made (error)
    CannotOpen,         // it could not be opened or created (error)
    CannotLock,         // another program held its lock too long, or the lock failed (error)
    CannotRead,         // reading it failed (error)
    CannotWrite,        // appending to it failed (error; what was appended is taken back)
    CannotSync,         // it could not be brought to the disk (error)
    NotAJournal,        // something else has its name
    NewerVersion,       // a newer Tarvo wrote it, in a form this one does not know
};

struct JournalFailure {
    JournalProblem problem = JournalProblem::None;
    int error = 0;    // the errno where the problem has one
    std::string path; // the journal's path (its folder for CannotCreateFolder)

    bool failed() const { return problem != JournalProblem::None; }
};
