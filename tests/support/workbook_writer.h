// Workbooks made up for the tests, the fuzz target and the benchmark: XML text written into a
// zip with libzip, the parts named and related as Excel and LibreOffice write them.
#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace morvela::test {

using TZipPart = std::pair<QString, QByteArray>;

// The parts deflated into a zip, in the order given; each encrypted with `password`, if any.
QByteArray ZipOf(const std::vector<TZipPart>& parts, const char* password = nullptr);

// An .xlsx: each sheet's <sheetData> content under its name, in xl/worksheets/sheetN.xml
// through the relations; `sharedStrings` the <sst> content, or none.
struct TXlsxSheet {
    QString Name;
    QByteArray SheetData;
};
QByteArray XlsxOf(const std::vector<TXlsxSheet>& sheets, const QByteArray& sharedStrings = {});
// Its parts, for a test that takes one out or changes one.
std::vector<TZipPart> XlsxParts(const std::vector<TXlsxSheet>& sheets,
                                const QByteArray& sharedStrings = {});

// An .ods: `tables` the content of <office:spreadsheet> (table:table elements).
QByteArray OdsOf(const QByteArray& tables);
std::vector<TZipPart> OdsParts(const QByteArray& tables);

} // namespace morvela::test
