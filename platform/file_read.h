// A whole file read into memory, up to a limit, with the system's description of a failure; off
// the window's thread when the window waits for it.
#pragma once

#include "wait_progress.h"

#include <QByteArray>
#include <QString>

namespace morvela::platform {

struct TFileRead {
    enum TResult { frRead, frTooLarge, frUnreadable, frNotRegular, frCanceled };
    TResult Result = frUnreadable;
    QByteArray Bytes;
    QString Error; // the system's own words, for frUnreadable
};

// Reads at most `maxBytes`; a longer file is frTooLarge and is not read. A path naming something
// other than a regular file (a named pipe, a socket, a device, a folder) is frNotRegular, told
// from the file system's entry and never opened: opening a pipe can wait forever.
TFileRead ReadFileBytes(const QString& path, qint64 maxBytes);

// ReadFileBytes through RunOffTheWindowThread: a network share or a huge file never freezes the
// window. frCanceled when the operator canceled.
TFileRead ReadFileBytesWaiting(QWidget* parent, const QString& path, qint64 maxBytes,
                               const TWaitTexts& texts);

} // namespace morvela::platform
