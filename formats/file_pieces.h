// A file read in pieces, for files of any size: only one piece is held at a time.
#pragma once

#include <QString>

#include <functional>
#include <string_view>

namespace morvela::formats {

// True when the path names something other than a regular file (a named pipe, a socket, a
// device, a folder), told from the file system's entry without opening it: opening a pipe can wait
// forever. A path that does not exist is for the open to refuse with the system's words.
bool IsOtherThanRegularFile(const QString& path);

struct TPiecesRead {
    bool NotRegular = false; // see IsOtherThanRegularFile; nothing was opened
    bool Opened = false;
    bool Stopped = false; // `piece` asked to stop
    QString Error;        // the system's own words, when the file could not be opened or read
};

// Calls `piece` with each piece of the file, in order; it returns false to stop.
TPiecesRead ReadFileInPieces(const QString& path,
                             const std::function<bool(std::string_view piece)>& piece);

} // namespace morvela::formats
