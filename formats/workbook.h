// A workbook as Excel (.xlsx) and LibreOffice (.ods) save it, read into the same rows of text
// cells as a spreadsheet saved as text, one sheet each: the import maps and checks them alike.
// The zip is read through libzip, the XML through QXmlStreamReader.
#pragma once

#include "sheet_reader.h"
#include "sheet_text.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>
#include <variant>
#include <vector>

namespace morvela::formats {

struct TWorkbookSheet {
    QString Name;
    TSheetText Text;
};

enum class TWorkbookResult {
    wrRead,
    wrNotWorkbook, // not a zip, or a zip of something else
    wrDamaged,     // a zip or XML that breaks off or contradicts itself
    wrPassword,
    wrOldExcel, // Excel 97-2003 (.xls)
    wrTooLarge, // more than the limit inflated, or more cells than a sheet of that size holds
    wrNoRows,
};

struct TWorkbook {
    TWorkbookResult Result = TWorkbookResult::wrNotWorkbook;
    std::vector<TWorkbookSheet> Sheets; // in the workbook's order; wrRead only
};

// What an import is given: a spreadsheet saved as text, or a workbook's sheets.
using TSheetInput = std::variant<TSheetSource, TWorkbook>;

// Bytes that a workbook's reading should look at: a zip, or an OLE compound file (Excel
// 97-2003, and Office's password-protected workbooks); a file named as a workbook (.xlsx, .xlsm,
// .ods) whatever it holds.
bool IsWorkbookFile(const QString& path, const QByteArray& bytes);

// The limits of a workbook: what its parts inflate to all together (a zip bomb stops as it
// passes it), and the cells and characters its sheets make, empty ones kept for their place
// included (a reference or a repeat count makes many of them out of a few bytes).
inline constexpr qint64 kMaxWorkbookInflatedBytes = qint64{50} * 1024 * 1024;
struct TWorkbookLimits {
    qint64 InflatedBytes = kMaxWorkbookInflatedBytes;
    std::size_t Cells = 5'000'000;
    std::size_t Characters = std::size_t{50} * 1024 * 1024;
};

// The sheets by content: a zip holding xl/workbook.xml, or an OpenDocument spreadsheet's
// mimetype. Numbers read as NumberCellText gives them; booleans as VERDADEIRO and FALSO; dates,
// times and formulas as the value the file keeps.
TWorkbook ReadWorkbook(const QByteArray& bytes, const TWorkbookLimits& limits = {});

} // namespace morvela::formats
