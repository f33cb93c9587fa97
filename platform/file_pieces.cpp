/*
 * Reads a file through one reused buffer, handing each piece to a callback, or only checks that a
 * file opens and takes its size. Failures are returned in the result, with the system's
 * description.
 */
#include "file_pieces.h"

#include <QFile>

#include <vector>

namespace morvela::platform {

TPiecesRead ReadFileInPieces(const QString& path,
                             const std::function<bool(std::string_view piece)>& piece) {
    constexpr qint64 kPiece = 1 << 20;
    TPiecesRead read;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.Error = file.errorString();
        return read;
    }
    read.Opened = true;
    std::vector<char> buffer(static_cast<std::size_t>(kPiece));
    while (true) {
        const qint64 got = file.read(buffer.data(), kPiece);
        if (got < 0) {
            read.Error = file.errorString();
            return read;
        }
        if (got == 0) {
            return read;
        }
        // The view points into the buffer that the next read overwrites, so the callback must copy
        // what it keeps. Returning false ends the reading with `Stopped` set and no error.
        if (!piece(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) {
            read.Stopped = true;
            return read;
        }
    }
}

TReadableFile CheckReadableFile(const QString& path) {
    TReadableFile readable;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        readable.Error = file.errorString();
        return readable;
    }
    readable.Readable = true;
    readable.Size = file.size();
    return readable;
}

} // namespace morvela::platform
