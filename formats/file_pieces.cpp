#include "file_pieces.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace morvela::formats {

bool IsOtherThanRegularFile(const QString& path) {
#ifdef Q_OS_WIN
    // Windows' device namespace (\\.\pipe\name, \\.\COM1, \\?\GLOBALROOT\Device\...): its names
    // reach pipes and devices, whose attributes can look like a file's.
    const QString native = QString(path).replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (native.startsWith(QLatin1String("\\\\.\\")) ||
        native.startsWith(QLatin1String("\\\\?\\GLOBALROOT"), Qt::CaseInsensitive)) {
        return true;
    }
#endif
    // QFileInfo follows symbolic links and asks the file system without opening the file: a
    // FIFO, socket or device is neither a file nor a folder to it, and a folder is not a file.
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

TPiecesRead ReadFileInPieces(const QString& path,
                             const std::function<bool(std::string_view piece)>& piece) {
    constexpr qint64 kPiece = 1 << 20;
    TPiecesRead read;
    if (IsOtherThanRegularFile(path)) {
        read.NotRegular = true;
        return read;
    }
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
        if (!piece(std::string_view(buffer.data(), static_cast<std::size_t>(got)))) {
            read.Stopped = true;
            return read;
        }
    }
}

} // namespace morvela::formats
