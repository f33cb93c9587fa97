#include "file_read.h"

#include <QFile>
#include <QFileInfo>

namespace morvela::platform {
namespace {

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

} // namespace

TFileRead ReadFileBytes(const QString& path, qint64 maxBytes) {
    TFileRead read;
    if (IsOtherThanRegularFile(path)) {
        read.Result = TFileRead::frNotRegular;
        return read;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        read.Error = file.errorString();
        return read;
    }
    // One byte more than the limit tells a file over it, also one whose size the system does not
    // know beforehand (/proc's files).
    read.Bytes = file.read(maxBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        read.Error = file.errorString();
        read.Bytes.clear();
        return read;
    }
    if (read.Bytes.size() > maxBytes) {
        read.Bytes.clear();
        read.Result = TFileRead::frTooLarge;
        return read;
    }
    read.Result = TFileRead::frRead;
    return read;
}

} // namespace morvela::platform
