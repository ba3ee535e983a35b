#pragma once
// The peer the page writers are measured beside: what a plain C program does to replace
// files on the same disk, with nothing of the program's own in its way. Into a folder of
// its own it first writes count files of bytes bytes each (not timed), then replaces each
// one by writing a temporary file beside it and renaming it over (timed), as a writer
// that never writes through a link at the name must; then it removes them all.
// Returns the files replaced per second of wall time; 0 when it could not write or replace
// them all (the disk full, say), which it names on stderr.

double ReplaceFilesPerSecond(const char *folder, long count, long bytes);
