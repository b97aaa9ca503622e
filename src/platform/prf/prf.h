// The profile functions: a section/key/value store kept in a text file (profile_format.h).
// Values are byte strings; a value written as a string holds its text and the terminating NUL.
#pragma once

#include "platform/os2types.h"

// Opens the profile file, creating an empty one when none exists. Returns a handle, or 0 when
// the file cannot be read (also: it is no regular file, or larger than 16 MiB) or, when
// missing, cannot be created. The anchor block is not used.
HINI PrfOpenProfile(HAB anchor, PCSZ fileName);

// Closes the handle. When something was written since opening, the whole file is first written
// atomically (a temporary file beside it, flushed, renamed over the old one with the old file's
// permissions). Returns FALSE for an unknown handle or when the file could not be written (also:
// the old file may not be written), in which case the old file is left as it was.
BOOL PrfCloseProfile(HINI profile);

// The stored value read as a decimal text (leading blanks, optional sign, digits) into 32 bits;
// a number above 0xFFFFFFFF gives 0xFFFFFFFF (-1), one below -2^31 gives -2^31. defaultValue
// when the key is absent or its value does not start with a number.
LONG PrfQueryProfileInt(HINI profile, PCSZ section, PCSZ key, LONG defaultValue);

// TRUE and the stored length in bytes (a string's NUL included) when the key exists.
BOOL PrfQueryProfileSize(HINI profile, PCSZ section, PCSZ key, ULONG* size);

// Copies at most *size bytes of the stored value into buffer and sets *size to the number
// copied. TRUE when the key exists and the whole value fitted; FALSE otherwise (absent key:
// *size becomes 0).
BOOL PrfQueryProfileData(HINI profile, PCSZ section, PCSZ key, PVOID buffer, ULONG* size);

// Copies the stored value up to its first NUL, or defaultText when the key is absent (nullptr:
// the empty text), into buffer as a zero-terminated text of at most size bytes (cut to fit).
// Returns the number of bytes placed in buffer, the NUL included; 0 when size is 0.
ULONG PrfQueryProfileString(HINI profile, PCSZ section, PCSZ key, PCSZ defaultText, PVOID buffer,
                            ULONG size);

// Stores length bytes under the key, replacing an earlier value; data nullptr removes the key.
// FALSE for an unknown handle or a section or key name the file cannot hold (empty, control
// characters, "]" in a section, "=" in a key, blanks at either end, a key starting with "[" or
// ";").
BOOL PrfWriteProfileData(HINI profile, PCSZ section, PCSZ key, const void* data, ULONG length);

// Stores the text and its NUL under the key; text nullptr removes the key. As
// PrfWriteProfileData otherwise.
BOOL PrfWriteProfileString(HINI profile, PCSZ section, PCSZ key, PCSZ text);
