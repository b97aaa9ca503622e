// What a name template takes from a file's tag, looked at before it is expanded.
#pragma once

class AudioFile;

// True when templateText holds codes of the tag ($T $A $a $Y $C, $G the genre, $r and $rN the
// track) and every one of them gives nothing for file: an empty text, no genre (or 255),
// track 0. Such a template names the file after nothing of its own (an untagged file under
// "$r2 $T" would become "00 .mp3"). False for a template without tag codes.
bool takesNoTagText(const AudioFile& file, const char* templateText);
