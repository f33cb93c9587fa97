/*
 * Takes a file for a workbook when its bytes begin with a known signature or its name has a
 * workbook suffix; either is enough.
 */
#include "workbook.h"

#include "workbook_magic.h"

#include <QFileInfo>

namespace morvela::formats {

bool IsWorkbookFile(const QString& path, const QByteArray& bytes) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return bytes.startsWith(kZipMagic) || bytes.startsWith(kEmptyZipMagic) ||
           bytes.startsWith(kCompoundFileMagic) || suffix == u"xlsx" || suffix == u"xlsm" ||
           suffix == u"ods";
}

} // namespace morvela::formats
