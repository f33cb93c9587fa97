// A whole file read into memory, up to a limit, with the system's description of a failure; the
// reading tells how far it has come and stops when told.
#pragma once

#include "progress.h"

#include <QByteArray>
#include <QString>

namespace morvela::formats {

struct TFileRead {
    enum TResult { frRead, frTooLarge, frUnreadable, frNotRegular, frCanceled };
    TResult Result = frUnreadable;
    QByteArray Bytes;
    QString Error; // the system's own words, for frUnreadable
};

// Reads at most `maxBytes`; a longer file is frTooLarge and is not read. A path naming something
// other than a regular file (a named pipe, a socket, a device, a folder) is frNotRegular, told
// from the file system's entry and never opened: opening a pipe can wait forever. `progress` is
// told the bytes read between pieces; frCanceled when it says to stop.
TFileRead ReadFileBytes(const QString& path, qint64 maxBytes, const TProgress& progress = {});

} // namespace morvela::formats
