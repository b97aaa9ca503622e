// Renaming a file without ever replacing another one. Internal to the audio room.
#pragma once

// Renames from to to; false (errno set) when to exists or the rename fails. Uses renameat2
// with RENAME_NOREPLACE, and renameByLink where the kernel or file system lacks it.
bool renameNoReplace(const char* from, const char* to);

// link(2) then unlink(2): refuses an existing target (EEXIST) as RENAME_NOREPLACE does. When
// the old name cannot be removed, the new link is taken away again and false is returned.
bool renameByLink(const char* from, const char* to);
