// The clock's AFD read from its file, told from its first piece whether it is one at all.
#pragma once

#include "afd_reader.h"
#include "file_pieces.h"
#include "progress.h"

#include <QString>

#include <functional>
#include <optional>
#include <string_view>

namespace morvela::formats {

struct TAfdFileRead {
    enum TResult { arRead, arNotRegular, arUnreadable, arEmpty, arNotAfd, arCanceled };
    TResult Result = arUnreadable;
    std::optional<TAfdFile> File; // for arRead
    // The system's own words: why the file could not be read (arUnreadable), or, for arRead, why
    // its reading stopped before its end.
    QString Error;
};

// How a file is read in pieces: ReadFileInPieces, or a slow source in the tests.
using TPieceReader = std::function<TPiecesRead(
    const QString& path, const std::function<bool(std::string_view piece)>& piece)>;

// `progress` is told the bytes read out of the file's size; arCanceled when it says to stop.
TAfdFileRead ReadAfdFile(const QString& path, const TProgress& progress,
                         const TPieceReader& pieces = ReadFileInPieces);

} // namespace morvela::formats
