#include "afd_file.h"

#include <QFileInfo>

namespace morvela::formats {

TAfdFileRead ReadAfdFile(const QString& path, const TProgress& progress,
                         const TPieceReader& pieces) {
    TAfdFileRead read;
    const qint64 size = QFileInfo(path).size(); // asked of the file system, without opening
    TAfdReader reader;
    std::int64_t done = 0;
    bool startsLikeAfd = false;
    const TPiecesRead pieced = pieces(path, [&](std::string_view piece) {
        // What is no AFD is told from its first piece, without reading on.
        if (done == 0 && !StartsLikeAfd(piece)) {
            return false;
        }
        startsLikeAfd = true;
        reader.Feed(piece);
        done += static_cast<std::int64_t>(piece.size());
        return GoesOn(progress, done, size);
    });
    read.Error = pieced.Error;
    if (pieced.NotRegular) {
        read.Result = TAfdFileRead::arNotRegular;
    } else if (!pieced.Opened || (done == 0 && !pieced.Error.isEmpty())) {
        read.Result = TAfdFileRead::arUnreadable;
    } else if (done == 0 && !pieced.Stopped) {
        read.Result = TAfdFileRead::arEmpty;
    } else if (!startsLikeAfd) {
        read.Result = TAfdFileRead::arNotAfd;
    } else if (pieced.Stopped) {
        read.Result = TAfdFileRead::arCanceled;
    } else {
        read.File = reader.Finish();
        // A file cut short by a read error that shows nothing of an AFD is the error's.
        read.Result = read.File->IsAfd()      ? TAfdFileRead::arRead
                      : !read.Error.isEmpty() ? TAfdFileRead::arUnreadable
                                              : TAfdFileRead::arNotAfd;
        if (read.Result != TAfdFileRead::arRead) {
            read.File.reset();
        }
    }
    return read;
}

} // namespace morvela::formats
