// Fuzz target for the workbook reading: the input is the file itself (a damaged zip), or it
// spells a sheet's XML out of pieces that nest oddly, refer far, repeat hugely and break off,
// which is zipped as an .xlsx or an .ods and then has one byte of the zip changed or not. One
// piece nests elements as deep as the next byte asks, to a million levels. No crash, hang or
// leak; what is read keeps the sheet's shape and maps as a CSV's rows would.
#include "sheet.h"
#include "workbook.h"
#include "workbook_cells.h"
#include "workbook_writer.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace morvela;

namespace {

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// The piece that nests, the only empty one: its depth comes from the next byte (see Nest).
constexpr std::string_view kNest;

constexpr std::array<std::string_view, 35> kXlsxPieces = {
    kNest,
    "<row>",
    "</row>",
    R"(<row r="3">)",
    R"(<row r="1048576">)",
    "<c>",
    "</c>",
    R"(<c r="B7">)",
    R"(<c r="XFD1">)",
    R"(<c r="A1">)",
    R"(<c t="s">)",
    R"(<c t="b">)",
    R"(<c t="inlineStr">)",
    R"(<c t="str">)",
    "<v>",
    "</v>",
    "0",
    "12345678900",
    "1.5E3",
    "-2.5e-400",
    "9E999",
    "<is><t>",
    "</t></is>",
    "<r><t>",
    "</t></r>",
    "<rPh><t>",
    "</t></rPh>",
    "<f>A1</f>",
    "&amp;",
    "<sheetData>",
    "</sheetData>",
    "<![CDATA[x]]>",
    "<!-- -->",
    "\xC3\xA7",
    "<c r=\"ZZZZ9\">",
};

constexpr std::array<std::string_view, 27> kOdsPieces = {
    kNest,
    "<table:table-row>",
    "</table:table-row>",
    R"(<table:table-row table:number-rows-repeated="1048576">)",
    R"(<table:table-row table:number-rows-repeated="3">)",
    "<table:table-cell>",
    "</table:table-cell>",
    R"(<table:table-cell table:number-columns-repeated="16384">)",
    R"(<table:table-cell table:number-columns-repeated="99999999999">)",
    R"(<table:table-cell office:value-type="float" office:value="1.25">)",
    R"(<table:table-cell office:value-type="float" office:value="1E20">)",
    "<table:covered-table-cell/>",
    "<text:p>",
    "</text:p>",
    R"(<text:s text:c="1000000"/>)",
    "<text:s/>",
    "<text:span>",
    "</text:span>",
    "<office:annotation>",
    "</office:annotation>",
    "<table:table-row-group>",
    "</table:table-row-group>",
    R"(<table:table table:name="T">)",
    "</table:table>",
    "Ana",
    "<text:line-break/>",
    "&lt;",
};

// `element` around a character, as deep as the next byte asks: around the reader's limit; sixty
// thousand or a million levels when that byte repeats one of two values (rarely: each costs a
// moment).
QByteArray Nest(const std::uint8_t* depth, const std::uint8_t* end, const QByteArray& element) {
    const std::uint8_t first = depth < end ? depth[0] : 0;
    const bool repeated = depth + 1 < end && depth[1] == first;
    const qsizetype levels = repeated && first == 0x7F   ? 1'000'000
                             : repeated && first == 0x7E ? 60'000
                                                         : qsizetype{first} * 2 + 1;
    return ("<" + element + ">").repeated(levels) + "a" + ("</" + element + ">").repeated(levels);
}

template <std::size_t N>
QByteArray Spelled(const std::uint8_t* data, std::size_t size,
                   const std::array<std::string_view, N>& pieces, const QByteArray& nested) {
    QByteArray xml;
    for (std::size_t i = 0; i < size; ++i) {
        const std::string_view piece = pieces[data[i] % N];
        if (piece.empty()) {
            xml += Nest(data + i + 1, data + size, nested);
            i += 2;
            continue;
        }
        xml.append(piece.data(), static_cast<qsizetype>(piece.size()));
    }
    return xml;
}

void CheckRead(const formats::TWorkbook& book) {
    if (book.Result != formats::TWorkbookResult::wrRead) {
        Check(book.Sheets.empty());
        return;
    }
    bool anyRows = false;
    for (const formats::TWorkbookSheet& sheet : book.Sheets) {
        const TSheetText& text = sheet.Text;
        anyRows = anyRows || !text.Rows.empty();
        Check(text.Rows.size() <= kWorkbookRows);
        // The last row holds a value: trailing empty rows are never made.
        Check(text.Rows.empty() || !text.Rows.back().empty());
        for (const TSheetRow& row : text.Rows) {
            Check(row.size() <= kWorkbookColumns);
            Check(row.empty() || !row.back().empty());
        }
        std::size_t lastRow = 0;
        for (const TCellPlace& fraction : text.Fractions) {
            Check(fraction.Row >= lastRow && fraction.Row >= 1 && fraction.Row <= text.Rows.size());
            Check(fraction.Column < text.Rows[fraction.Row - 1].size());
            lastRow = fraction.Row;
        }
        const TSheetLayout layout = FindSheetLayout(text.Rows);
        const TSheetImport mapped = MapSheet(text.Rows, layout, {}, text.Problems, text.Fractions);
        Check(mapped.Importable + mapped.SkippedRows.size() == mapped.Rows.size());
    }
    Check(anyRows);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Small limits, so that a huge repeat is refused as quickly as it is at the real ones; room
    // enough for the deepest nest to be parsed.
    const formats::TWorkbookLimits limits{qint64{32} << 20, 200'000, std::size_t{1} << 20};
    if (size < 3) {
        CheckRead(formats::ReadWorkbook(
            QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), limits));
        return 0;
    }
    const std::uint8_t mode = data[0] % 5;
    const std::uint8_t damage = data[1];
    const std::uint8_t* rest = data + 2;
    const std::size_t restSize = size - 2;
    QByteArray file;
    switch (mode) {
    case 0: // the file itself
        file = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
        break;
    case 1:
    case 2:
        file = test::XlsxOf({{QStringLiteral("A"), Spelled(rest, restSize, kXlsxPieces, "x")}},
                            "<si><t>PIS</t></si><si><r><t>NO</t></r><r><t>ME</t></r></si>");
        break;
    default:
        file = test::OdsOf(R"(<table:table table:name="A">)" +
                           Spelled(rest, restSize, kOdsPieces, "text:span") + "</table:table>");
        break;
    }
    if (mode != 0 && damage % 2 == 1 && !file.isEmpty()) {
        const qsizetype at =
            static_cast<qsizetype>(damage * 7919U % static_cast<unsigned>(file.size()));
        file[at] = static_cast<char>(file[at] ^ static_cast<char>(damage | 1));
    }
    CheckRead(formats::ReadWorkbook(file, limits));
    return 0;
}
