// File names as the user sees them: in messages, window titles and the report, always readable and
// on one line, whatever bytes the name holds.
#pragma once

#include <string>

// Name as text to show: valid UTF-8 without control characters is returned unchanged; a byte that is
// not part of valid UTF-8 becomes \xNN, a line end or tab \n, \r, \t, and any other control character
// (C0, DEL, C1, the line and paragraph separators) \xNN for each of its bytes, so that the text keeps
// one line.
std::string DisplayFileName(const std::string& Name);

// The name of the file itself, after the path's last '/', with its own bytes.
std::string FileNamePart(const std::string& Path);

// Whether A and B name the same existing file (same device and inode), through any path, link or
// hard link. A name that does not exist names no file.
bool SameFile(const std::string& A, const std::string& B);
