// The first bytes that tell a workbook's kind: a zip (.xlsx, .ods) or an OLE compound file (Excel
// 97-2003, and Office's password-protected workbooks).
#pragma once

#include <QByteArray>

namespace morvela::formats {

inline const QByteArray kZipMagic("PK\x03\x04", 4);
inline const QByteArray kEmptyZipMagic("PK\x05\x06", 4);
inline const QByteArray kCompoundFileMagic("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

} // namespace morvela::formats
