/*
 * Builds workbook files in memory, in two steps: XlsxParts and OdsParts compose the XML as pairs
 * of name and bytes, and ZipOf deflates such pairs into one archive and returns its bytes. XlsxOf
 * and OdsOf run both steps, while a caller that wants a damaged or unusual file changes the parts
 * in between. Sheet names and cell content go into the XML as given, without escaping, so they
 * must already be valid there. A libzip step that ends in Fail throws std::runtime_error, and no
 * partial archive is returned.
 */
#include "workbook_writer.h"

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace morvela::test {
namespace {

[[noreturn]] void Fail(const char* what) {
    throw std::runtime_error(std::string("making a test zip: ") + what);
}

// The bytes libzip wrote into an in-memory source.
QByteArray SourceBytes(zip_source_t* source) {
    // Seeking to the end makes zip_source_tell give the size; the second seek goes back so that
    // the read starts at the first byte. A read shorter than that size counts as a failure.
    if (zip_source_open(source) != 0 || zip_source_seek(source, 0, SEEK_END) != 0) {
        Fail("reopening the written zip");
    }
    const zip_int64_t size = zip_source_tell(source);
    QByteArray bytes(static_cast<qsizetype>(size), '\0');
    zip_source_seek(source, 0, SEEK_SET);
    if (zip_source_read(source, bytes.data(), static_cast<zip_uint64_t>(size)) != size) {
        Fail("reading the written zip");
    }
    zip_source_close(source);
    return bytes;
}

} // namespace

QByteArray ZipOf(const std::vector<TZipPart>& parts, const char* password) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* written = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (written == nullptr) {
        Fail("a buffer");
    }
    zip_source_keep(written); // past zip_close, which writes into it
    // This guard drops the extra reference on return and on a throw. The first reference passes to
    // the archive once it is opened, and zip_close releases that one.
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(written, &zip_source_free);
    // ZIP_TRUNCATE starts an empty archive instead of reading the buffer, which holds no zip yet.
    zip_t* archive = zip_open_from_source(written, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        Fail("opening");
    }
    for (const auto& [name, bytes] : parts) {
        // The last argument, 0, leaves the bytes with the caller. libzip reads them only in
        // zip_close, so `parts` must stay alive and unchanged until then.
        zip_source_t* part = zip_source_buffer(archive, bytes.constData(),
                                               static_cast<zip_uint64_t>(bytes.size()), 0);
        // A source that could not be made gives -1 too, so both failures take the branch below.
        // The archive owns the source only after a successful add; until then it has to be freed
        // here.
        const zip_int64_t index = part == nullptr ? -1
                                                  : zip_file_add(archive, name.toUtf8().constData(),
                                                                 part, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(part);
            Fail("adding a part");
        }
        const auto entry = static_cast<zip_uint64_t>(index);
        zip_set_file_compression(archive, entry, ZIP_CM_DEFLATE, 0);
        if (password != nullptr &&
            zip_file_set_encryption(archive, entry, ZIP_EM_TRAD_PKWARE, password) != 0) {
            Fail("encrypting a part");
        }
    }
    // The parts are compressed and written here, not in the loop. A failed zip_close leaves the
    // archive open, hence the discard.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        Fail("writing");
    }
    zip_error_fini(&error);
    // The bytes are copied out before `keep` releases the buffer.
    return SourceBytes(written);
}

std::vector<TZipPart> XlsxParts(const std::vector<TXlsxSheet>& sheets,
                                const QByteArray& sharedStrings) {
    const QByteArray declaration = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)";
    const QByteArray main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const QByteArray relations =
        "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // `workbook` and `links` grow together in the loop: the first gives each sheet's name and
    // relation id, the second leads from that id to the file.
    QByteArray workbook = declaration + R"(<workbook xmlns=")" + main + R"(" xmlns:r=")" +
                          relations + R"("><sheets>)";
    QByteArray links =
        declaration +
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    std::vector<TZipPart> parts;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // Ids and file names in another order than the sheets', as Excel leaves them after a
        // sheet is moved: the reader must follow the relations.
        const QByteArray id = "rId" + QByteArray::number(i + 3);
        // With two sheets, the first gets rId3 and sheet2.xml, the second rId4 and sheet1.xml.
        // Counting from 3 keeps rId1 free for the shared strings.
        const QByteArray file = "worksheets/sheet" + QByteArray::number(sheets.size() - i) + ".xml";
        workbook += R"(<sheet name=")" + sheets[i].Name.toUtf8() + R"(" sheetId=")" +
                    QByteArray::number(i + 1) + R"(" r:id=")" + id + R"("/>)";
        links += R"(<Relationship Id=")" + id + R"(" Type=")" + relations +
                 R"(/worksheet" Target=")" + file + R"("/>)";
        // Relation targets are relative to xl/, so the folder is added for the part's name in the
        // zip and left out of Target.
        parts.emplace_back(QStringLiteral("xl/") + QString::fromLatin1(file),
                           declaration + R"(<worksheet xmlns=")" + main + R"("><sheetData>)" +
                               sheets[i].SheetData + "</sheetData></worksheet>");
    }
    workbook += "</sheets></workbook>";
    // Null and empty differ: the default argument leaves the part and its relation out, while
    // QByteArray("") writes an <sst> with nothing in it.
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

// The mimetype part stands first because ZipOf keeps the order and OpenDocument packages begin
// with it. `tables` may use the prefixes office, table and text, which the root element declares;
// any other it must declare itself.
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
