// A whole file read into memory, up to a limit, with the system's description of a failure; the
// reading heeding a cancel when it runs off the window's thread.
#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>

namespace morvela::formats {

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
// The same, heeding `canceled` between pieces and counting the bytes read in `done`: frCanceled
// when it was heeded.
TFileRead ReadFileBytes(const QString& path, qint64 maxBytes, const std::atomic<bool>& canceled,
                        std::atomic<qint64>& done);

} // namespace morvela::formats
