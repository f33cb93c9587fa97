#include "file_read.h"

#include "file_pieces.h"

#include <QFileInfo>

#include <algorithm>

namespace morvela::formats {

// Piece by piece, so that a cancel is heeded between pieces and the progress moves.
TFileRead ReadFileBytes(const QString& path, qint64 maxBytes, const TProgress& progress) {
    TFileRead read;
    if (IsOtherThanRegularFile(path)) { // before its size: a folder has one too
        read.Result = TFileRead::frNotRegular;
        return read;
    }
    const qint64 size = QFileInfo(path).size();
    if (size > maxBytes) {
        read.Result = TFileRead::frTooLarge;
        return read;
    }
    const qint64 total = std::min(size, maxBytes);
    if (!GoesOn(progress, 0, total)) {
        read.Result = TFileRead::frCanceled;
        return read;
    }
    read.Bytes.reserve(size);
    // The limit is also checked while reading: the system does not know every file's size
    // beforehand (/proc's files say 0).
    bool tooLarge = false;
    const TPiecesRead pieces = ReadFileInPieces(path, [&](std::string_view piece) {
        if (read.Bytes.size() + static_cast<qint64>(piece.size()) > maxBytes) {
            tooLarge = true;
            return false;
        }
        read.Bytes.append(piece.data(), static_cast<qsizetype>(piece.size()));
        return GoesOn(progress, read.Bytes.size(), total);
    });
    if (pieces.NotRegular || !pieces.Error.isEmpty() || pieces.Stopped) {
        read.Bytes.clear();
        read.Error = pieces.Error;
        read.Result = pieces.NotRegular ? TFileRead::frNotRegular
                      : tooLarge        ? TFileRead::frTooLarge
                      : pieces.Stopped  ? TFileRead::frCanceled
                                        : TFileRead::frUnreadable;
        return read;
    }
    read.Result = TFileRead::frRead;
    return read;
}

} // namespace morvela::formats
