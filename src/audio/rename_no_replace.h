// Renaming a file without ever replacing another one. Internal to the audio room.
#pragma once

// Renames from to to; false (errno set) when to exists or the rename fails. Uses renameat2
// with RENAME_NOREPLACE; where the kernel or file system lacks it, renameByLink, and where
// the file system keeps no hard links either (FAT), renameOverPlaceholder.
bool renameNoReplace(const char* from, const char* to);

// link(2) then unlink(2): refuses an existing target (EEXIST) as RENAME_NOREPLACE does. When
// the old name cannot be removed, the new link is taken away again and false is returned.
bool renameByLink(const char* from, const char* to);

// Takes the name to by creating an empty file there with O_CREAT | O_EXCL (EEXIST when
// anything has it), then renames from over that file. When the rename fails, the empty file
// is removed again and false is returned with the rename's errno.
bool renameOverPlaceholder(const char* from, const char* to);
