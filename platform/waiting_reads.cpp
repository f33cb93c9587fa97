/*
 * Runs the file and workbook readers through ResultOffTheWindowThread, so that the window keeps
 * painting while they work.
 */
#include "waiting_reads.h"

namespace morvela::platform {

formats::TFileRead ReadFileBytesWaiting(QWidget* parent, const QString& path, qint64 maxBytes,
                                        const TWaitTexts& texts) {
    // Path and limit are captured by value: a read given up goes on after this function has
    // returned.
    std::optional<formats::TFileRead> read = ResultOffTheWindowThread<formats::TFileRead>(
        parent, texts, [path, maxBytes](const TProgress& progress) {
            return formats::ReadFileBytes(path, maxBytes, progress);
        });
    // Empty only when the wait was given up.
    if (!read) {
        return {formats::TFileRead::frCanceled, {}, {}};
    }
    return std::move(*read);
}

std::optional<formats::TWorkbook> ReadWorkbookWaiting(QWidget* parent, const QByteArray& bytes,
                                                      const TWaitTexts& texts) {
    return ResultOffTheWindowThread<formats::TWorkbook>(
        parent, texts, [bytes](const TProgress&) { return formats::ReadWorkbook(bytes); });
}

} // namespace morvela::platform
