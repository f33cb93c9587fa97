#include "workbook.h"

#include "compound_file.h"
#include "sheet_messages.h"
#include "text.h"
#include "workbook_cells.h"
#include "workbook_magic.h"
#include "zip_archive.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>
#include <optional>

namespace morvela::formats {
namespace {

using TStatus = TWorkbookResult;

constexpr QStringView kOdsMimeType = u"application/vnd.oasis.opendocument.spreadsheet";

// A cell's text stops growing here: far past any field's limit, so that a cell too long stays
// too long, and a space repeated a billion times (text:s) is never made.
constexpr std::size_t kMaxCellCharacters = 65'536;
// Row groups inside row groups, and elements inside a cell's text: deeper than any spreadsheet
// writes is a damaged file. The text is read by walking the stream, never by recursion, so that
// no nesting in a file can exhaust the stack.
constexpr int kMaxGroupDepth = 32;
constexpr int kMaxTextDepth = 256;

std::u16string U16(QStringView text) {
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}

// A sheet's rows, numbered as the sheet numbers them: an empty row or cell is made only when a
// value comes after it, so that trailing empty rows and columns (styled, or repeated to the
// sheet's edge) cost nothing. Every row and cell made counts against the limits.
class TSheetBuilder {
public:
    TSheetBuilder(const TWorkbookLimits& limits, std::size_t& cells, std::size_t& characters)
        : limits_(limits), cells_(cells), characters_(characters) {}

    // A value at `column` of the current row, past its last one; false over the limits.
    bool Cell(std::size_t column, std::u16string text, bool fraction) {
        if (!Spend(column + 1 - row_.size(), text.size())) {
            return false;
        }
        rowCharacters_ += text.size();
        row_.resize(column);
        row_.push_back(std::move(text));
        if (fraction) {
            fractions_.push_back(column);
        }
        return true;
    }

    // Ends the current row as the sheet's row `number`, repeated `copies` times.
    bool EndRow(std::size_t number, std::size_t copies) {
        if (row_.empty()) {
            return true;
        }
        const std::size_t gap = number - 1 - text_.Rows.size();
        if (!Spend(gap + (copies - 1) * (row_.size() + 1) + 1, (copies - 1) * rowCharacters_)) {
            return false;
        }
        text_.Rows.resize(number - 1);
        for (std::size_t copy = 0; copy < copies; ++copy) {
            text_.Rows.push_back(row_);
            for (const std::size_t column : fractions_) {
                text_.Fractions.push_back({text_.Rows.size(), column});
            }
        }
        row_.clear();
        fractions_.clear();
        rowCharacters_ = 0;
        return true;
    }

    void DropRow() {
        row_.clear();
        fractions_.clear();
        rowCharacters_ = 0;
    }

    [[nodiscard]] std::size_t RowsMade() const { return text_.Rows.size(); }
    TSheetText Take() { return std::move(text_); }

private:
    bool Spend(std::size_t cells, std::size_t characters) {
        if (cells > limits_.Cells - cells_ || characters > limits_.Characters - characters_) {
            return false;
        }
        cells_ += cells;
        characters_ += characters;
        return true;
    }

    const TWorkbookLimits& limits_;
    std::size_t& cells_;
    std::size_t& characters_;
    TSheetText text_;
    TSheetRow row_;
    std::vector<std::size_t> fractions_;
    std::size_t rowCharacters_ = 0;
};

// A part of the zip, or why not: wrNotWorkbook when there is no such part.
TStatus ReadPart(TZipArchive& zip, const QString& name, QByteArray& bytes) {
    switch (zip.Read(name, bytes)) {
    case TZipArchive::TRead::zrRead:
        return TStatus::wrRead;
    case TZipArchive::TRead::zrMissing:
        return TStatus::wrNotWorkbook;
    case TZipArchive::TRead::zrDamaged:
        return TStatus::wrDamaged;
    case TZipArchive::TRead::zrEncrypted: // the zip's own encryption
        return TStatus::wrPassword;
    case TZipArchive::TRead::zrTooLarge:
        return TStatus::wrTooLarge;
    }
    return TStatus::wrDamaged;
}

// The attribute of that local name in a namespace whose name ends as given; the files' prefixes
// are the writer's choice.
QStringView Attribute(const QXmlStreamReader& reader, QStringView name,
                      QStringView namespaceEnd = {}) {
    for (const QXmlStreamAttribute& attribute : reader.attributes()) {
        if (attribute.name() == name && attribute.namespaceUri().endsWith(namespaceEnd)) {
            return attribute.value();
        }
    }
    return {};
}

// What parsing a part came to: the reader's own error is a damaged file, unless the limits
// stopped it.
class TXmlPart {
public:
    explicit TXmlPart(const QByteArray& xml) : reader(xml) {}

    void Stop(TStatus why) {
        if (status == TStatus::wrRead) {
            status = why;
        }
        reader.raiseError();
    }

    [[nodiscard]] TStatus Result() const {
        return status == TStatus::wrRead && reader.hasError() ? TStatus::wrDamaged : status;
    }

    QXmlStreamReader reader;
    TStatus status = TStatus::wrRead;
};

// Appends to a cell's text up to the cell's limit.
void AppendCapped(std::u16string& text, std::u16string_view more) {
    text.append(more.substr(0, kMaxCellCharacters - std::min(kMaxCellCharacters, text.size())));
}

// Walks the current element to its end, gathering the characters of it and of every element
// inside it in document order. `own` takes a start element it reads itself (to its end) and
// answers true; any other element is walked into. A nesting past kMaxTextDepth stops the part as
// damaged.
template <typename Own> void WalkText(TXmlPart& part, std::u16string& text, const Own& own) {
    QXmlStreamReader& reader = part.reader;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::Characters:
            AppendCapped(text, U16(reader.text()));
            break;
        case QXmlStreamReader::StartElement:
            if (!own(reader, text) && ++depth > kMaxTextDepth) {
                part.Stop(TStatus::wrDamaged);
                return;
            }
            break;
        case QXmlStreamReader::EndElement:
            if (depth-- == 0) {
                return;
            }
            break;
        default:
            break;
        }
    }
}

// The characters of the current element and of every element inside it.
std::u16string ElementText(TXmlPart& part) {
    std::u16string text;
    WalkText(part, text, [](QXmlStreamReader&, std::u16string&) { return false; });
    return text;
}

// ---- Office Open XML (.xlsx) ----

// The text of a shared or inline string: its <t>, or the <t> of each of its runs; phonetic
// guides (<rPh>) are no part of it.
std::u16string RichText(TXmlPart& part, bool inRun = false) {
    QXmlStreamReader& reader = part.reader;
    std::u16string text;
    while (reader.readNextStartElement()) {
        if (reader.name() == u"t") {
            AppendCapped(text, ElementText(part));
        } else if (reader.name() == u"r" && !inRun) {
            AppendCapped(text, RichText(part, true));
        } else {
            reader.skipCurrentElement();
        }
    }
    return text;
}

std::vector<std::u16string> ReadSharedStrings(TXmlPart& part) {
    std::vector<std::u16string> strings;
    QXmlStreamReader& reader = part.reader;
    if (reader.readNextStartElement()) {
        while (reader.readNextStartElement()) {
            if (reader.name() == u"si") {
                strings.push_back(RichText(part));
            } else {
                reader.skipCurrentElement();
            }
        }
    }
    return strings;
}

struct TXlsxSheetPart {
    QString Name;
    QString RelationId;
};

std::vector<TXlsxSheetPart> ReadXlsxSheetList(TXmlPart& part) {
    std::vector<TXlsxSheetPart> sheets;
    QXmlStreamReader& reader = part.reader;
    if (!reader.readNextStartElement()) {
        return sheets;
    }
    while (reader.readNextStartElement()) {
        if (reader.name() != u"sheets") {
            reader.skipCurrentElement();
            continue;
        }
        while (reader.readNextStartElement()) {
            if (reader.name() == u"sheet") {
                sheets.push_back({Attribute(reader, u"name").toString(),
                                  Attribute(reader, u"id", u"relationships").toString()});
            }
            reader.skipCurrentElement();
        }
    }
    return sheets;
}

struct TRelation {
    QString Id;
    QString Type;
    QString Part; // the zip's name for it
};

// A relation's target, relative to the workbook's folder or from the zip's root.
QString PartOfTarget(QStringView target) {
    const QString path = target.startsWith(u'/') ? target.mid(1).toString()
                                                 : QStringLiteral("xl/") + target.toString();
    return QDir::cleanPath(path);
}

std::vector<TRelation> ReadRelations(TXmlPart& part) {
    std::vector<TRelation> relations;
    QXmlStreamReader& reader = part.reader;
    if (!reader.readNextStartElement()) {
        return relations;
    }
    while (reader.readNextStartElement()) {
        if (reader.name() == u"Relationship" && Attribute(reader, u"TargetMode") != u"External") {
            relations.push_back({Attribute(reader, u"Id").toString(),
                                 Attribute(reader, u"Type").toString(),
                                 PartOfTarget(Attribute(reader, u"Target"))});
        }
        reader.skipCurrentElement();
    }
    return relations;
}

std::optional<std::size_t> PositiveNumber(QStringView text, std::size_t max) {
    bool ok = false;
    const qulonglong number = text.toULongLong(&ok);
    if (!ok || number == 0 || number > max) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(number);
}

// One cell, to its end: its text as the import reads it.
void ReadXlsxCell(TXmlPart& part, const std::vector<std::u16string>& shared, std::size_t column,
                  TSheetBuilder& sheet) {
    QXmlStreamReader& reader = part.reader;
    const QString type = Attribute(reader, u"t").toString();
    QString value;
    std::u16string inlineText;
    while (reader.readNextStartElement()) {
        if (reader.name() == u"v") {
            const std::u16string text = ElementText(part);
            value = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
        } else if (reader.name() == u"is") {
            inlineText = RichText(part);
        } else {
            reader.skipCurrentElement(); // the formula: its cached value is in <v>
        }
    }
    std::u16string text;
    bool fraction = false;
    if (type == u"s") {
        bool ok = false;
        const qulonglong index = value.toULongLong(&ok);
        if (!ok || index >= shared.size()) {
            part.Stop(TStatus::wrDamaged);
            return;
        }
        text = shared[index];
    } else if (type == u"inlineStr") {
        text = std::move(inlineText);
    } else if (type == u"b" && (value == u"1" || value == u"0")) {
        text = U16(MessageText(value == u"1" ? kTrueCell : kFalseCell));
    } else if (const auto number =
                   type.isEmpty() || type == u"n" ? NumberCellText(U16(value)) : std::nullopt) {
        text = number->Text;
        fraction = number->Fraction;
    } else {
        text = U16(value); // a formula's text, an error, a date written as text
    }
    if (!text.empty() && !sheet.Cell(column, std::move(text), fraction)) {
        part.Stop(TStatus::wrTooLarge);
    }
}

void ReadXlsxRow(TXmlPart& part, const std::vector<std::u16string>& shared, std::size_t row,
                 TSheetBuilder& sheet) {
    QXmlStreamReader& reader = part.reader;
    std::size_t nextColumn = 0;
    while (reader.readNextStartElement()) {
        if (reader.name() != u"c") {
            reader.skipCurrentElement();
            continue;
        }
        std::size_t column = nextColumn;
        if (const QStringView reference = Attribute(reader, u"r"); !reference.isEmpty()) {
            const auto place = ParseCellReference(U16(reference));
            if (!place || place->Column < nextColumn) {
                part.Stop(TStatus::wrDamaged);
                return;
            }
            column = place->Column;
        }
        if (column >= kWorkbookColumns) {
            part.Stop(TStatus::wrDamaged);
            return;
        }
        nextColumn = column + 1;
        ReadXlsxCell(part, shared, column, sheet);
    }
    if (!reader.hasError() && !sheet.EndRow(row, 1)) {
        part.Stop(TStatus::wrTooLarge);
    }
}

void ReadXlsxSheet(TXmlPart& part, const std::vector<std::u16string>& shared,
                   TSheetBuilder& sheet) {
    QXmlStreamReader& reader = part.reader;
    if (!reader.readNextStartElement()) {
        return;
    }
    std::size_t row = 0;
    while (reader.readNextStartElement()) {
        if (reader.name() != u"sheetData") {
            reader.skipCurrentElement();
            continue;
        }
        while (reader.readNextStartElement()) {
            if (reader.name() != u"row") {
                reader.skipCurrentElement();
                continue;
            }
            const QStringView number = Attribute(reader, u"r");
            const auto given =
                number.isEmpty() ? std::optional(row + 1) : PositiveNumber(number, kWorkbookRows);
            if (!given || *given <= row || *given > kWorkbookRows) {
                part.Stop(TStatus::wrDamaged);
                return;
            }
            row = *given;
            ReadXlsxRow(part, shared, row, sheet);
        }
    }
}

struct TReading {
    TZipArchive& Zip;
    const TWorkbookLimits& Limits;
    std::size_t Cells = 0;
    std::size_t Characters = 0;
    TWorkbook Book;
};

// Reads a part and parses it with `parse`; the status of either.
TStatus ParsePart(TZipArchive& zip, const QString& name, const auto& parse) {
    QByteArray bytes;
    if (const TStatus read = ReadPart(zip, name, bytes); read != TStatus::wrRead) {
        return read == TStatus::wrNotWorkbook ? TStatus::wrDamaged : read;
    }
    TXmlPart part(bytes);
    parse(part);
    return part.Result();
}

TStatus ReadXlsx(TReading& reading) {
    TZipArchive& zip = reading.Zip;
    std::vector<TXlsxSheetPart> sheets;
    std::vector<TRelation> relations;
    if (const TStatus status =
            ParsePart(zip, QStringLiteral("xl/workbook.xml"),
                      [&sheets](TXmlPart& part) { sheets = ReadXlsxSheetList(part); });
        status != TStatus::wrRead) {
        return status;
    }
    if (const TStatus status =
            ParsePart(zip, QStringLiteral("xl/_rels/workbook.xml.rels"),
                      [&relations](TXmlPart& part) { relations = ReadRelations(part); });
        status != TStatus::wrRead) {
        return status;
    }
    const auto ofType = [](const TRelation& relation, QStringView type) {
        return relation.Type.endsWith(type);
    };
    std::vector<std::u16string> shared;
    for (const TRelation& relation : relations) {
        if (ofType(relation, u"/sharedStrings")) {
            if (const TStatus status =
                    ParsePart(zip, relation.Part,
                              [&shared](TXmlPart& part) { shared = ReadSharedStrings(part); });
                status != TStatus::wrRead) {
                return status;
            }
        }
    }
    for (const TXlsxSheetPart& sheet : sheets) {
        const auto relation =
            std::find_if(relations.begin(), relations.end(),
                         [&sheet](const TRelation& r) { return r.Id == sheet.RelationId; });
        if (relation == relations.end()) {
            return TStatus::wrDamaged;
        }
        if (!ofType(*relation, u"/worksheet")) {
            continue; // a chart on a sheet of its own
        }
        TSheetBuilder builder(reading.Limits, reading.Cells, reading.Characters);
        if (const TStatus status = ParsePart(
                zip, relation->Part, [&](TXmlPart& part) { ReadXlsxSheet(part, shared, builder); });
            status != TStatus::wrRead) {
            return status;
        }
        reading.Book.Sheets.push_back({sheet.Name, builder.Take()});
    }
    return TStatus::wrRead;
}

// ---- OpenDocument (.ods) ----

// A count of repeats: 1 when absent or nonsense, at most `max`.
std::size_t Repeats(const QXmlStreamReader& reader, QStringView name, std::size_t max) {
    return PositiveNumber(Attribute(reader, name, u"table:1.0"), max).value_or(1);
}

// The text of a paragraph's content as shown: text:s as spaces, tabs and line breaks as
// characters, spans and links (to any depth up to kMaxTextDepth) as their text; notes and
// annotations are no part of it.
void ReadOdsText(TXmlPart& part, std::u16string& text) {
    WalkText(part, text, [](QXmlStreamReader& reader, std::u16string& shown) {
        if (reader.name() == u"s") {
            const std::size_t count =
                PositiveNumber(Attribute(reader, u"c", u"text:1.0"), kMaxCellCharacters)
                    .value_or(1);
            AppendCapped(shown, std::u16string(count, u' '));
        } else if (reader.name() == u"tab") {
            AppendCapped(shown, u"\t");
        } else if (reader.name() == u"line-break") {
            AppendCapped(shown, u"\n");
        } else if (reader.name() != u"note" && reader.name() != u"annotation") {
            return false;
        }
        reader.skipCurrentElement();
        return true;
    });
}

// A cell's text as shown, one paragraph a line; a number as its value.
void ReadOdsCell(TXmlPart& part, std::u16string& text, bool& fraction) {
    QXmlStreamReader& reader = part.reader;
    const QStringView type = Attribute(reader, u"value-type", u"office:1.0");
    std::optional<TNumberText> number;
    if (type == u"float" || type == u"percentage" || type == u"currency") {
        number = NumberCellText(U16(Attribute(reader, u"value", u"office:1.0")));
    }
    bool first = true;
    while (reader.readNextStartElement()) {
        if (reader.name() == u"p" || reader.name() == u"h") {
            if (!first) {
                text += u'\n';
            }
            first = false;
            ReadOdsText(part, text);
        } else {
            reader.skipCurrentElement(); // an annotation, a drawing, a table inside the cell
        }
    }
    if (number) {
        text = std::move(number->Text);
        fraction = number->Fraction;
    }
}

class TOdsTable {
public:
    TOdsTable(TXmlPart& part, TSheetBuilder& sheet) : part_(part), sheet_(sheet) {}

    // Rows, or groups of rows (header rows, row groups) holding them.
    void ReadRows(int depth) {
        QXmlStreamReader& reader = part_.reader;
        while (reader.readNextStartElement()) {
            if (reader.name() == u"table-row") {
                ReadRow();
            } else if (reader.name() == u"table-header-rows" || reader.name() == u"table-rows" ||
                       reader.name() == u"table-row-group") {
                if (depth >= kMaxGroupDepth) {
                    part_.Stop(TStatus::wrDamaged);
                    return;
                }
                ReadRows(depth + 1);
            } else {
                reader.skipCurrentElement();
            }
        }
    }

private:
    void ReadRow() {
        QXmlStreamReader& reader = part_.reader;
        const std::size_t copies =
            std::min(Repeats(reader, u"number-rows-repeated", kWorkbookRows), kWorkbookRows - row_);
        std::size_t column = 0;
        while (reader.readNextStartElement()) {
            if (reader.name() != u"table-cell" && reader.name() != u"covered-table-cell") {
                reader.skipCurrentElement();
                continue;
            }
            const std::size_t repeats =
                Repeats(reader, u"number-columns-repeated", kWorkbookColumns);
            std::u16string text;
            bool fraction = false;
            ReadOdsCell(part_, text, fraction);
            for (std::size_t copy = 0; copy < repeats && column < kWorkbookColumns && !text.empty();
                 ++copy, ++column) {
                if (!sheet_.Cell(column, text, fraction)) {
                    part_.Stop(TStatus::wrTooLarge);
                    return;
                }
            }
            column = text.empty() ? std::min(column + repeats, kWorkbookColumns) : column;
        }
        if (copies == 0) {
            sheet_.DropRow(); // past the sheet's last row
            return;
        }
        if (!reader.hasError() && !sheet_.EndRow(row_ + 1, copies)) {
            part_.Stop(TStatus::wrTooLarge);
        }
        row_ += copies;
    }

    TXmlPart& part_;
    TSheetBuilder& sheet_;
    std::size_t row_ = 0; // the rows so far, empty ones included
};

TStatus ReadOds(TReading& reading) {
    QByteArray manifest;
    if (ReadPart(reading.Zip, QStringLiteral("META-INF/manifest.xml"), manifest) ==
            TStatus::wrRead &&
        manifest.contains("encryption-data")) {
        return TStatus::wrPassword;
    }
    return ParsePart(reading.Zip, QStringLiteral("content.xml"), [&reading](TXmlPart& part) {
        QXmlStreamReader& reader = part.reader;
        // document-content > body > spreadsheet > table
        const auto into = [&reader](QStringView name) {
            while (reader.readNextStartElement()) {
                if (reader.name() == name) {
                    return true;
                }
                reader.skipCurrentElement();
            }
            return false;
        };
        if (!reader.readNextStartElement() || !into(u"body") || !into(u"spreadsheet")) {
            return;
        }
        while (into(u"table")) {
            const QString name = Attribute(reader, u"name", u"table:1.0").toString();
            TSheetBuilder builder(reading.Limits, reading.Cells, reading.Characters);
            TOdsTable(part, builder).ReadRows(0);
            if (part.status != TStatus::wrRead || reader.hasError()) {
                return;
            }
            reading.Book.Sheets.push_back({name, builder.Take()});
        }
    });
}

bool IsOdsMimeType(TZipArchive& zip) {
    QByteArray type;
    return ReadPart(zip, QStringLiteral("mimetype"), type) == TStatus::wrRead &&
           QString::fromLatin1(type.trimmed()).startsWith(kOdsMimeType);
}

} // namespace

TWorkbook ReadWorkbook(const QByteArray& bytes, const TWorkbookLimits& limits) {
    TWorkbook book;
    if (bytes.startsWith(kCompoundFileMagic)) {
        switch (CompoundFileKind(bytes)) {
        case TCompoundFileKind::cfEncryptedOffice:
        case TCompoundFileKind::cfOldExcelWithPassword: // saved as .xlsx, it would keep it
            book.Result = TStatus::wrPassword;
            break;
        case TCompoundFileKind::cfOldExcel:
            book.Result = TStatus::wrOldExcel;
            break;
        case TCompoundFileKind::cfOther:
            book.Result = TStatus::wrNotWorkbook;
            break;
        }
        return book;
    }
    if (!bytes.startsWith(kZipMagic) && !bytes.startsWith(kEmptyZipMagic)) {
        book.Result = TStatus::wrNotWorkbook;
        return book;
    }
    TZipArchive zip(bytes, limits.InflatedBytes);
    if (!zip.IsOpen()) {
        book.Result = TStatus::wrDamaged;
        return book;
    }
    TReading reading{zip, limits, 0, 0, {}};
    TStatus status = TStatus::wrNotWorkbook;
    if (zip.Has(QStringLiteral("xl/workbook.xml"))) {
        status = ReadXlsx(reading);
    } else if (IsOdsMimeType(zip)) {
        status = ReadOds(reading);
    }
    const bool anyRows =
        std::any_of(reading.Book.Sheets.begin(), reading.Book.Sheets.end(),
                    [](const TWorkbookSheet& sheet) { return !sheet.Text.Rows.empty(); });
    if (status == TStatus::wrRead && !anyRows) {
        status = TStatus::wrNoRows;
    }
    book.Result = status;
    if (status == TStatus::wrRead) {
        book.Sheets = std::move(reading.Book.Sheets);
    }
    return book;
}

} // namespace morvela::formats
