#include "workbook.h"

#include "workbook_magic.h"

#include <QFileInfo>

#include <memory>

namespace morvela::platform {

bool IsWorkbookFile(const QString& path, const QByteArray& bytes) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return bytes.startsWith(kZipMagic) || bytes.startsWith(kEmptyZipMagic) ||
           bytes.startsWith(kCompoundFileMagic) || suffix == u"xlsx" || suffix == u"xlsm" ||
           suffix == u"ods";
}

std::optional<TWorkbook> ReadWorkbookWaiting(QWidget* parent, const QByteArray& bytes,
                                             const TWaitTexts& texts) {
    const auto book = std::make_shared<TWorkbook>();
    const bool finished = RunOffTheWindowThread(
        parent, texts, 0, [book, bytes](const std::atomic<bool>&, std::atomic<qint64>&) {
            *book = ReadWorkbook(bytes);
        });
    if (!finished) {
        return std::nullopt;
    }
    return std::move(*book);
}

} // namespace morvela::platform
