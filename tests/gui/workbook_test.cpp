// Workbooks read into rows of text cells: .xlsx and .ods made by the tests as XML in a zip, the
// cells each kind of value gives, and the workbooks that are refused.
#include "workbook.h"
#include "workbook_writer.h"

#include "sheet.h"

#include <gtest/gtest.h>

namespace morvela::test {
namespace {

using formats::ReadWorkbook;
using formats::TWorkbook;
using formats::TWorkbookResult;

std::vector<std::vector<std::u16string>> Cells(const TSheetText& text) {
    return {text.Rows.begin(), text.Rows.end()};
}

TSheetText OnlySheet(TWorkbook book) {
    EXPECT_EQ(book.Result, TWorkbookResult::wrRead);
    EXPECT_EQ(book.Sheets.size(), 1U);
    return book.Sheets.empty() ? TSheetText() : std::move(book.Sheets.front().Text);
}

TEST(WorkbookTest, XlsxCellsOfEveryKindKeepTheirColumns) {
    // Shared strings, one of them rich text in runs with a phonetic guide that is no part of it;
    // an inline string; a formula's string; numbers stored plain and in scientific notation;
    // booleans; an empty cell and a missing one between values; a row and cells without `r`.
    const QByteArray shared = "<si><t>NOME</t></si><si><t>PIS</t></si><si><t>MATRICULA</t></si>"
                              "<si><r><rPr><b/></rPr><t>Jo\xC3\xA3o </t></r><r><t>da Silva</t></r>"
                              "<rPh><t>JOAO</t></rPh></si>";
    const QByteArray rows =
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>)"
        R"(<c r="D1" t="s"><v>2</v></c></row>)"
        R"(<row r="2"><c r="A2" t="s"><v>3</v></c><c r="B2"><v>12345678900</v></c>)"
        R"(<c r="C2"/><c r="D2" t="inlineStr"><is><t xml:space="preserve"> 7 </t></is></c></row>)"
        R"(<row><c t="str"><f>A1</f><v>Bia</v></c><c><v>1.2345678900E10</v></c><c t="b"><v>1</v></c>)"
        R"(<c t="n"><v>42</v></c></row>)"
        R"(<row r="6"><c r="B6" t="b"><v>0</v></c><c r="E6" t="e"><v>#N/A</v></c></row>)";
    const TSheetText& text =
        OnlySheet(ReadWorkbook(XlsxOf({{QStringLiteral("Folha"), rows}}, shared)));
    EXPECT_EQ(Cells(text), (std::vector<std::vector<std::u16string>>{
                               {u"NOME", u"PIS", u"", u"MATRICULA"},
                               {u"João da Silva", u"12345678900", u"", u" 7 "},
                               {u"Bia", u"12345678900", u"VERDADEIRO", u"42"},
                               {},
                               {},
                               {u"", u"FALSO", u"", u"", u"#N/A"},
                           }));
    EXPECT_TRUE(text.Fractions.empty());
}

TEST(WorkbookTest, ANumberBecomesTheDigitsOfItsValueAndAFractionIsItsRowsProblem) {
    // A PIS stored as a number loses its leading zero, which padding gives back; one with a
    // fraction in the PIS and one in the MATRICULA are refused, not read as other digits.
    const QByteArray rows =
        R"(<row><c t="inlineStr"><is><t>NOME</t></is></c><c t="inlineStr"><is><t>PIS</t></is></c>)"
        R"(<c t="inlineStr"><is><t>MATRICULA</t></is></c></row>)"
        R"(<row><c t="inlineStr"><is><t>ANA</t></is></c><c><v>12345678900</v></c><c><v>1</v></c></row>)"
        R"(<row><c t="inlineStr"><is><t>BIA</t></is></c><c><v>5.299822472E9</v></c><c><v>2</v></c></row>)"
        R"(<row><c t="inlineStr"><is><t>CAIO</t></is></c><c><v>12345678900.5</v></c><c><v>3</v></c></row>)"
        R"(<row><c t="inlineStr"><is><t>DIRCE</t></is></c><c><v>12345678900</v></c><c><v>4.25</v></c></row>)";
    const TSheetText text = OnlySheet(ReadWorkbook(XlsxOf({{QStringLiteral("Folha"), rows}})));
    EXPECT_EQ(text.Rows[2][1], u"5299822472");
    EXPECT_EQ(text.Rows[3][1], u"12345678900,5");
    EXPECT_EQ(text.Fractions, (std::vector<TCellPlace>{{4, 1}, {5, 2}}));
    const TSheetLayout layout = FindSheetLayout(text.Rows);
    const TSheetImport sheet = MapSheet(text.Rows, layout, {}, text.Problems, text.Fractions);
    EXPECT_EQ(ImportedRecordLines(sheet),
              "1+1+I[012345678900[ANA[0[1[1\r\n1+1+I[005299822472[BIA[0[1[2\r\n");
    EXPECT_EQ(sheet.SkippedRows, (std::vector<std::size_t>{4, 5}));
    EXPECT_EQ(sheet.Rows[2].Problems,
              (std::vector<TCellProblem>{{TColumnRole::crPis, TProblemKind::pkFraction}}));
    EXPECT_EQ(sheet.Rows[3].Problems,
              (std::vector<TCellProblem>{{TColumnRole::crMatricula, TProblemKind::pkFraction}}));
}

TEST(WorkbookTest, XlsxSheetsComeInTheWorkbooksOrderThroughItsRelations) {
    // The writer names the files in the reverse order of the sheets, so sheet1.xml is the last.
    const TWorkbook book =
        ReadWorkbook(XlsxOf({{QStringLiteral("Ativos"), R"(<row><c><v>1</v></c></row>)"},
                             {QStringLiteral("Vazia"), ""},
                             {QStringLiteral("Desligados"), R"(<row><c><v>3</v></c></row>)"}}));
    ASSERT_EQ(book.Result, TWorkbookResult::wrRead);
    ASSERT_EQ(book.Sheets.size(), 3U);
    EXPECT_EQ(book.Sheets[0].Name, QStringLiteral("Ativos"));
    EXPECT_EQ(Cells(book.Sheets[0].Text), (std::vector<std::vector<std::u16string>>{{u"1"}}));
    EXPECT_TRUE(book.Sheets[1].Text.Rows.empty());
    EXPECT_EQ(book.Sheets[2].Name, QStringLiteral("Desligados"));
    EXPECT_EQ(Cells(book.Sheets[2].Text), (std::vector<std::vector<std::u16string>>{{u"3"}}));
}

TEST(WorkbookTest, OdsRepeatsExpandButTrailingEmptyRepeatsAreNeverMade) {
    // As LibreOffice saves a sheet: the last row and column repeated to the sheet's edge; a
    // value repeated across columns and a row repeated; text:s as spaces; a cell of two
    // paragraphs; an annotation that is no part of the cell; a number shown in scientific
    // notation and a date shown as the operator sees it.
    const QByteArray tables =
        R"(<table:table table:name="Folha"><table:table-column table:number-columns-repeated="16384"/>)"
        R"(<table:table-row><table:table-cell office:value-type="string"><text:p>NOME</text:p></table:table-cell>)"
        R"(<table:table-cell table:number-columns-repeated="2"/>)"
        R"(<table:table-cell office:value-type="string"><text:p>PIS</text:p></table:table-cell>)"
        R"(<table:table-cell table:number-columns-repeated="16380"/></table:table-row>)"
        R"(<table:table-row table:number-rows-repeated="2"><table:table-cell office:value-type="string">)"
        R"(<office:annotation><text:p>nota</text:p></office:annotation><text:p>Ana<text:s text:c="2"/>Lu</text:p>)"
        R"(<text:p>Souza</text:p></table:table-cell>)"
        R"(<table:table-cell table:number-columns-repeated="2" office:value-type="string"><text:p>x</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="float" office:value="12345678900"><text:p>1,23E+10</text:p></table:table-cell>)"
        R"(</table:table-row>)"
        R"(<table:table-row table:number-rows-repeated="3"><table:table-cell table:number-columns-repeated="16384"/></table:table-row>)"
        R"(<table:table-row><table:table-cell office:value-type="date" office:date-value="2024-03-01"><text:p>01/03/2024</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="float" office:value="0.5"><text:p>0,5</text:p></table:table-cell></table:table-row>)"
        R"(<table:table-row table:number-rows-repeated="1048569"><table:table-cell table:number-columns-repeated="16384"/></table:table-row>)"
        R"(</table:table>)";
    const TSheetText text = OnlySheet(ReadWorkbook(OdsOf(tables)));
    EXPECT_EQ(Cells(text), (std::vector<std::vector<std::u16string>>{
                               {u"NOME", u"", u"", u"PIS"},
                               {u"Ana  Lu\nSouza", u"x", u"x", u"12345678900"},
                               {u"Ana  Lu\nSouza", u"x", u"x", u"12345678900"},
                               {},
                               {},
                               {},
                               {u"01/03/2024", u"0,5"},
                           }));
    EXPECT_EQ(text.Fractions, (std::vector<TCellPlace>{{7, 1}}));
}

TEST(WorkbookTest, OdsSheetsByTheirNames) {
    const TWorkbook book = ReadWorkbook(OdsOf(
        R"(<table:table table:name="Um"><table:table-row><table:table-cell><text:p>a</text:p></table:table-cell></table:table-row></table:table>)"
        R"(<table:table table:name="Dois"><table:table-header-rows><table:table-row><table:table-cell><text:p>b</text:p></table:table-cell></table:table-row></table:table-header-rows></table:table>)"));
    ASSERT_EQ(book.Result, TWorkbookResult::wrRead);
    ASSERT_EQ(book.Sheets.size(), 2U);
    EXPECT_EQ(book.Sheets[1].Name, QStringLiteral("Dois"));
    EXPECT_EQ(Cells(book.Sheets[1].Text), (std::vector<std::vector<std::u16string>>{{u"b"}}));
}

QByteArray CompoundFile(const QByteArray& stream) {
    return QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0') + stream;
}

const QByteArray kOneRow = R"(<row><c><v>1</v></c></row>)";

std::vector<TZipPart> Replaced(std::vector<TZipPart> parts, const QString& name,
                               const QByteArray& bytes) {
    for (auto& part : parts) {
        if (part.first == name) {
            part.second = bytes;
        }
    }
    return parts;
}

TEST(WorkbookTest, BadWorkbooksAreRefusedWithWhatIsWrong) {
    const QByteArray good = XlsxOf({{QStringLiteral("A"), kOneRow}});
    QByteArray wrongCrc = good;
    wrongCrc[wrongCrc.indexOf("xl/worksheets/sheet1.xml") + 26] ^= 0x55; // into the deflated data
    const std::vector<TZipPart> xlsx = XlsxParts({{QStringLiteral("A"), kOneRow}});
    struct TCase {
        const char* Name;
        QByteArray Bytes;
        TWorkbookResult Result;
    };
    const std::vector<TCase> cases = {
        {"text", "NOME;PIS\r\n", TWorkbookResult::wrNotWorkbook},
        {"a zip of something else", ZipOf({{QStringLiteral("word/document.xml"), "<w/>"}}),
         TWorkbookResult::wrNotWorkbook},
        {"cut short", good.left(good.size() / 2), TWorkbookResult::wrDamaged},
        {"a wrong CRC", wrongCrc, TWorkbookResult::wrDamaged},
        {"XML broken off",
         ZipOf(Replaced(xlsx, QStringLiteral("xl/worksheets/sheet1.xml"),
                        "<worksheet><sheetData><row>")),
         TWorkbookResult::wrDamaged},
        {"a sheet the relations do not name",
         ZipOf(Replaced(xlsx, QStringLiteral("xl/_rels/workbook.xml.rels"), "<Relationships/>")),
         TWorkbookResult::wrDamaged},
        {"a shared string that is not there",
         XlsxOf({{QStringLiteral("A"), R"(<row><c t="s"><v>3</v></c></row>)"}},
                "<si><t>a</t></si>"),
         TWorkbookResult::wrDamaged},
        {"rows out of order",
         XlsxOf({{QStringLiteral("A"), R"(<row r="2"><c><v>1</v></c></row><row r="1"/>)"}}),
         TWorkbookResult::wrDamaged},
        {"a zip password", ZipOf(xlsx, "senha"), TWorkbookResult::wrPassword},
        {"Office's password",
         CompoundFile(QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0\0\0", 34)),
         TWorkbookResult::wrPassword},
        {"an OpenDocument password",
         ZipOf(Replaced(OdsParts(""), QStringLiteral("META-INF/manifest.xml"),
                        "<manifest><file-entry><encryption-data/></file-entry></manifest>")),
         TWorkbookResult::wrPassword},
        {"Excel 97-2003", CompoundFile(QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0\0\0", 18)),
         TWorkbookResult::wrOldExcel},
        {"no rows", XlsxOf({{QStringLiteral("A"), ""}, {QStringLiteral("B"), "<row/>"}}),
         TWorkbookResult::wrNoRows},
        {"an empty .ods", OdsOf(R"(<table:table table:name="A"/>)"), TWorkbookResult::wrNoRows},
    };
    for (const TCase& bad : cases) {
        const TWorkbook book = ReadWorkbook(bad.Bytes);
        EXPECT_EQ(book.Result, bad.Result) << bad.Name;
        EXPECT_TRUE(book.Sheets.empty()) << bad.Name;
    }
}

// `text` inside `depth` elements named `element`.
QByteArray Nested(const QByteArray& element, int depth, const QByteArray& text) {
    return ("<" + element + ">").repeated(depth) + text + ("</" + element + ">").repeated(depth);
}

TEST(WorkbookTest, TextNestedInACellIsReadInOrderAndPastAnyWriterDepthIsADamagedFile) {
    // Spans inside spans, and elements inside <t> and <v>, are walked, never recursed into: a
    // file nesting a million levels is refused as damaged, never a crash.
    const auto xlsxCell = [](const QByteArray& inner) {
        return XlsxOf({{QStringLiteral("A"),
                        R"(<row><c t="inlineStr"><is><t>)" + inner + "</t></is></c></row>"}});
    };
    const auto odsCell = [](const QByteArray& inner) {
        return OdsOf(R"(<table:table table:name="A"><table:table-row><table:table-cell><text:p>)" +
                     inner + "</text:p></table:table-cell></table:table-row></table:table>");
    };
    const TSheetText xlsxText =
        OnlySheet(ReadWorkbook(xlsxCell("Jo" + Nested("x", 200, "s") + "e")));
    EXPECT_EQ(Cells(xlsxText), (std::vector<std::vector<std::u16string>>{{u"Jose"}}));
    const TSheetText odsText =
        OnlySheet(ReadWorkbook(odsCell("An" + Nested("text:span", 200, "a<text:s/>Lu") + "z")));
    EXPECT_EQ(Cells(odsText), (std::vector<std::vector<std::u16string>>{{u"Ana Luz"}}));

    for (const int depth : {60'000, 1'000'000}) {
        const std::vector<std::pair<const char*, QByteArray>> books = {
            {"inline string", xlsxCell(Nested("x", depth, "a"))},
            {"value", XlsxOf({{QStringLiteral("A"),
                               "<row><c><v>" + Nested("x", depth, "1") + "</v></c></row>"}})},
            {"shared string", XlsxOf({{QStringLiteral("A"), R"(<row><c t="s"><v>0</v></c></row>)"}},
                                     "<si><t>" + Nested("x", depth, "a") + "</t></si>")},
            {"OpenDocument span", odsCell(Nested("text:span", depth, "a"))},
            {"OpenDocument row groups",
             OdsOf(R"(<table:table table:name="A">)" +
                   Nested("table:table-row-group", depth,
                          "<table:table-row><table:table-cell><text:p>a</text:p>"
                          "</table:table-cell></table:table-row>") +
                   "</table:table>")},
        };
        for (const auto& [name, book] : books) {
            EXPECT_EQ(ReadWorkbook(book).Result, TWorkbookResult::wrDamaged)
                << name << " " << depth;
        }
    }
}

TEST(WorkbookTest, APartNamedOutsideTheZipOrClaimingMoreThanTheLimitIsNeverRead) {
    // A relation that climbs out of the zip names no part of it; a part whose header claims more
    // than the limit is refused on its claim, before anything is inflated.
    std::vector<TZipPart> parts = XlsxParts({{QStringLiteral("A"), kOneRow}});
    for (auto& [name, bytes] : parts) {
        if (name == QStringLiteral("xl/_rels/workbook.xml.rels")) {
            bytes.replace("worksheets/sheet1.xml", "../../x");
        }
    }
    parts.emplace_back(QStringLiteral("x"),
                       "<worksheet><sheetData>" + kOneRow + "</sheetData></worksheet>");
    EXPECT_EQ(ReadWorkbook(ZipOf(parts)).Result, TWorkbookResult::wrDamaged);

    // Damaged past its first bytes: inflating it would say so.
    QByteArray bomb = XlsxOf({{QStringLiteral("A"), kOneRow + QByteArray(51 << 20, ' ')}});
    bomb[bomb.indexOf("xl/worksheets/sheet1.xml") + 40] ^= 0x55;
    EXPECT_EQ(ReadWorkbook(bomb).Result, TWorkbookResult::wrTooLarge);
}

TEST(WorkbookTest, AZipBombIsRefusedAsItInflates) {
    // 51 MB of blanks deflate to a few kilobytes; the part's header claims them honestly, and a
    // smaller budget shows the reading stops at it whatever the parts.
    const QByteArray bomb = XlsxOf({{QStringLiteral("A"), kOneRow + QByteArray(51 << 20, ' ')}});
    EXPECT_LT(bomb.size(), 1 << 20);
    EXPECT_EQ(ReadWorkbook(bomb).Result, TWorkbookResult::wrTooLarge);
    const QByteArray small = XlsxOf({{QStringLiteral("A"), kOneRow + QByteArray(4096, ' ')}});
    EXPECT_EQ(ReadWorkbook(small).Result, TWorkbookResult::wrRead);
    EXPECT_EQ(ReadWorkbook(small, {.InflatedBytes = 2048}).Result, TWorkbookResult::wrTooLarge);
}

TEST(WorkbookTest, RepeatsAndReferencesThatWouldMakeTooManyCellsAreRefused) {
    const std::vector<QByteArray> bombs = {
        OdsOf(R"(<table:table><table:table-row table:number-rows-repeated="1048576">)"
              R"(<table:table-cell table:number-columns-repeated="16384"><text:p>x</text:p>)"
              R"(</table:table-cell></table:table-row></table:table>)"),
        XlsxOf({{QStringLiteral("A"),
                 QByteArray(R"(<row><c r="XFD1"><v>1</v></c></row>)").repeated(400)}}),
    };
    for (const QByteArray& bomb : bombs) {
        EXPECT_EQ(ReadWorkbook(bomb).Result, TWorkbookResult::wrTooLarge);
    }
}

} // namespace
} // namespace morvela::test
