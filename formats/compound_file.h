// What an OLE compound file holds, as far as the import must tell it: Office keeps a workbook
// with a password in one (its EncryptionInfo and EncryptedPackage streams), and Excel 97-2003
// keeps its workbooks in one (the Workbook stream, or Book for Excel 5 and 95).
#pragma once

#include <QByteArray>

namespace morvela::formats {

enum class TCompoundFileKind {
    cfOther,
    cfEncryptedOffice, // an .xlsx (or .docx …) with a password
    cfOldExcel,
    cfOldExcelWithPassword, // a FILEPASS record right after the workbook's first BOF
};

TCompoundFileKind CompoundFileKind(const QByteArray& bytes);

} // namespace morvela::formats
