/*
 * Tells a workbook from other files by its first bytes or by its name, and reads one while the
 * window waits.
 */
#include "workbook.h"

#include "workbook_magic.h"

#include <QFileInfo>

namespace morvela::platform {

bool IsWorkbookFile(const QString& path, const QByteArray& bytes) {
    // Lower-cased, so that PLAN.XLSX matches too.
    const QString suffix = QFileInfo(path).suffix().toLower();
    // Either sign is enough: a renamed workbook passes by its bytes.
    return bytes.startsWith(kZipMagic) || bytes.startsWith(kEmptyZipMagic) ||
           bytes.startsWith(kCompoundFileMagic) || suffix == u"xlsx" || suffix == u"xlsm" ||
           suffix == u"ods";
}

std::optional<TWorkbook> ReadWorkbookWaiting(QWidget* parent, const QByteArray& bytes,
                                             const TWaitTexts& texts) {
    return ResultOffTheWindowThread<TWorkbook>(
        parent, texts, 0,
        [bytes](const std::atomic<bool>&, std::atomic<qint64>&) { return ReadWorkbook(bytes); });
}

} // namespace morvela::platform
