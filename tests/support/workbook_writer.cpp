#include "workbook_writer.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <QBuffer>

namespace morvela::test {

QByteArray ZipOf(const std::vector<TZipPart>& parts, const char* password) {
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    {
        QuaZip zip(&buffer);
        zip.open(QuaZip::mdCreate);
        for (const auto& [name, bytes] : parts) {
            QuaZipFile file(&zip);
            file.open(QIODevice::WriteOnly, QuaZipNewInfo(name), password);
            file.write(bytes);
            file.close();
        }
        zip.close();
    }
    return buffer.data();
}

std::vector<TZipPart> XlsxParts(const std::vector<TXlsxSheet>& sheets,
                                const QByteArray& sharedStrings) {
    const QByteArray declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray relations =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    QByteArray workbook = declaration + R"(<workbook xmlns=")" + main + R"(" xmlns:r=")" +
                          relations + R"("><sheets>)";
    QByteArray links =
        declaration +
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    std::vector<TZipPart> parts;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // Ids and file names in another order than the sheets', as Excel leaves them after a
        // sheet is moved: the reader must follow the relations.
        const QByteArray id = "rId" + QByteArray::number(static_cast<qulonglong>(i + 3));
        const QByteArray file = "worksheets/sheet" +
                                QByteArray::number(static_cast<qulonglong>(sheets.size() - i)) +
                                ".xml";
        workbook += R"(<sheet name=")" + sheets[i].Name.toUtf8() + R"(" sheetId=")" +
                    QByteArray::number(static_cast<qulonglong>(i + 1)) + R"(" r:id=")" + id +
                    R"("/>)";
        links += R"(<Relationship Id=")" + id + R"(" Type=")" + relations +
                 R"(/worksheet" Target=")" + file + R"("/>)";
        parts.emplace_back(QStringLiteral("xl/") + QString::fromLatin1(file),
                           declaration + R"(<worksheet xmlns=")" + main + R"("><sheetData>)" +
                               sheets[i].SheetData + "</sheetData></worksheet>");
    }
    workbook += "</sheets></workbook>";
    if (!sharedStrings.isNull()) {
        links += R"(<Relationship Id="rId1" Type=")" + relations +
                 R"(/sharedStrings" Target="sharedStrings.xml"/>)";
        parts.emplace_back(QStringLiteral("xl/sharedStrings.xml"), declaration + R"(<sst xmlns=")" +
                                                                       main + R"(">)" +
                                                                       sharedStrings + "</sst>");
    }
    links += "</Relationships>";
    parts.emplace_back(QStringLiteral("xl/workbook.xml"), workbook);
    parts.emplace_back(QStringLiteral("xl/_rels/workbook.xml.rels"), links);
    parts.emplace_back(
        QStringLiteral("[Content_Types].xml"),
        declaration +
            R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)");
    return parts;
}

QByteArray XlsxOf(const std::vector<TXlsxSheet>& sheets, const QByteArray& sharedStrings) {
    return ZipOf(XlsxParts(sheets, sharedStrings));
}

std::vector<TZipPart> OdsParts(const QByteArray& tables) {
    return {
        {QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.spreadsheet"},
        {QStringLiteral("content.xml"),
         R"(<?xml version="1.0" encoding="UTF-8"?>)"
         R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
         R"( xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0")"
         R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.3">)"
         R"(<office:body><office:spreadsheet>)" +
             tables + "</office:spreadsheet></office:body></office:document-content>"},
        {QStringLiteral("META-INF/manifest.xml"),
         R"(<?xml version="1.0" encoding="UTF-8"?><manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0"/>)"},
    };
}

QByteArray OdsOf(const QByteArray& tables) {
    return ZipOf(OdsParts(tables));
}

} // namespace morvela::test
