#include "file_read.h"

#include <QFile>

namespace morvela::platform {

TFileRead ReadFileBytes(const QString& path, qint64 maxBytes) {
    QFile file(path);
    TFileRead read;
    if (!file.open(QIODevice::ReadOnly)) {
        read.Error = file.errorString();
        return read;
    }
    // One byte more than the limit tells a file over it, also one whose size the system does not
    // know beforehand (a pipe).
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
