#include "waiting_reads.h"

#include <QFileInfo>

#include <algorithm>

namespace morvela::platform {

formats::TFileRead ReadFileBytesWaiting(QWidget* parent, const QString& path, qint64 maxBytes,
                                        const TWaitTexts& texts) {
    std::optional<formats::TFileRead> read = ResultOffTheWindowThread<formats::TFileRead>(
        parent, texts, std::min(QFileInfo(path).size(), maxBytes),
        [path, maxBytes](const std::atomic<bool>& canceled, std::atomic<qint64>& done) {
            return formats::ReadFileBytes(path, maxBytes, canceled, done);
        });
    if (!read) {
        return {formats::TFileRead::frCanceled, {}, {}};
    }
    return std::move(*read);
}

std::optional<formats::TWorkbook> ReadWorkbookWaiting(QWidget* parent, const QByteArray& bytes,
                                                      const TWaitTexts& texts) {
    return ResultOffTheWindowThread<formats::TWorkbook>(
        parent, texts, 0, [bytes](const std::atomic<bool>&, std::atomic<qint64>&) {
            return formats::ReadWorkbook(bytes);
        });
}

} // namespace morvela::platform
