// Many collaborators at once: importing a 100,000-row spreadsheet (read, decode, parse, map,
// append) against pasting the same 100,000 record lines into the list, and opening a
// 100,000-line list file against pasting its text; each pair measured in turn on new windows.
// And a sheet's width against its length: the preview of one row of 100,000 columns against
// that of the 100,000-row sheet, of the same size in bytes. And the same rows saved by Excel as a
// workbook against the CSV: the zip inflated and its XML read against the text decoded and parsed.
// And the import's peak memory.
#include "collaborator_list.h"
#include "cp1252.h"
#include "file_read.h"
#include "import_window.h"
#include "list_commands.h"
#include "list_document.h"
#include "list_opening.h"
#include "memo.h"
#include "process_memory.h"
#include "radio_group.h"
#include "sheet_text.h"
#include "text.h"
#include "workbook.h"
#include "workbook_writer.h"
#include "workload.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <optional>

namespace morvela::bench {
namespace {

constexpr int kRows = 100'000;

struct TFiles {
    QTemporaryDir Dir;
    QString SheetPath; // "NOME;PIS;MATRICULA" and a row per collaborator, Windows-1252, CR LF
    QString WidePath;  // one row of kRows columns, as many bytes as the sheet
    QString ListPath;  // the record lines the sheet becomes, as GRAVAR saves them
    QString ListText;  // the same lines as the clipboard holds them
    QString BookPath;  // the sheet's rows as Excel saves them: names and MATRICULA shared
                       // strings, the PIS a number
};

void WriteFile(const QString& path, const std::string& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size())) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

const TFiles& Files() {
    static TFiles* files = [] {
        auto* made = new TFiles;
        std::string sheet = "NOME;PIS;MATRICULA\r\n";
        std::string list;
        QByteArray shared = "<si><t>NOME</t></si><si><t>PIS</t></si><si><t>MATRICULA</t></si>";
        QByteArray rows = R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>)"
                          R"(<c r="C1" t="s"><v>2</v></c></row>)";
        for (int i = 0; i < kRows; ++i) {
            TCollaboratorEntry entry = EntryFor(i);
            // The sheet carries no TIPO nor VERIFICA DIGITAL: the window's choice, INCLUSAO and
            // no fingerprint, goes into every line.
            entry.Tipo = TEntryOperation::eoInclusao;
            entry.VerificaDigital = false;
            sheet += entry.Nome + ';' + entry.Pis + ';' + entry.Matricula + "\r\n";
            const QByteArray row = QByteArray::number(i + 2);
            const QByteArray string = QByteArray::number(2 * i + 3);
            // XML in UTF-8: the names' accents are Windows-1252 bytes in the entry.
            shared += "<si><t>" + formats::FromCp1252(entry.Nome).toUtf8() + "</t></si><si><t>" +
                      QByteArray::fromStdString(entry.Matricula) + "</t></si>";
            rows += R"(<row r=")" + row + R"("><c r="A)" + row + R"(" t="s"><v>)" + string +
                    R"(</v></c><c r="B)" + row + R"("><v>)" +
                    QByteArray::number(std::stoll(entry.Pis)) + R"(</v></c><c r="C)" + row +
                    R"(" t="s"><v>)" + QByteArray::number(2 * i + 4) + "</v></c></row>";
            entry.Pis = PadPis(entry.Pis);
            list += BuildRecordLine(entry) + "\r\n";
        }
        made->SheetPath = made->Dir.filePath(QStringLiteral("folha.csv"));
        made->ListPath = made->Dir.filePath(QStringLiteral("prisma_colaborador.txt"));
        // A name, a PIS, then cells of filler up to the sheet's size.
        std::string wide = "ANA;12345678900";
        const std::size_t cell = sheet.size() / kRows - 1;
        for (int column = 2; column < kRows; ++column) {
            wide += ';' + std::string(cell, 'X');
        }
        wide.resize(sheet.size() - 2, 'X');
        wide += "\r\n";
        made->WidePath = made->Dir.filePath(QStringLiteral("larga.csv"));
        WriteFile(made->SheetPath, sheet);
        WriteFile(made->WidePath, wide);
        WriteFile(made->ListPath, list);
        made->BookPath = made->Dir.filePath(QStringLiteral("folha.xlsx"));
        WriteFile(made->BookPath,
                  test::XlsxOf({{QStringLiteral("Planilha1"), rows}}, shared).toStdString());
        const std::u16string text = DecodeCp1252(list);
        made->ListText = QString(reinterpret_cast<const QChar*>(text.data()),
                                 static_cast<qsizetype>(text.size()));
        return made;
    }();
    return *files;
}

// The import window's reading and mapping, then the lines appended as IMPORTAR appends them, the
// window let go first.
void ImportThroughWindow(TForm1& form, formats::TSheetInput input) {
    TCollaboratorList list(form.ListDocument->Store());
    std::string lines;
    {
        ui::TImportWindow window(&form, std::move(input), {}, form.RadioGroup1->ItemCaptions(),
                                 list.Text());
        lines = ImportedRecordLines(window.Sheet());
    }
    (void)list.AppendJoinedLines(lines);
}

// The import as Ctrl+I runs it once the operator has chosen the file and pressed IMPORTAR: the
// file read, its text checked, the import window's reading and mapping, the lines appended.
double TimeImport(TForm1& form, const QString& path) {
    const auto start = TClock::now();
    const formats::TFileRead read = formats::ReadFileBytes(path, kMaxOpenedFileBytes);
    formats::TSheetSource source = formats::DecodeSheetFile(read.Bytes);
    if (LooksLikeBinary(formats::View(source.Text))) {
        throw std::runtime_error("the sheet looks binary");
    }
    ImportThroughWindow(form, std::move(source));
    HandleEvents();
    return SecondsSince(start);
}

// The same for a workbook: the file read, the zip inflated and its XML read, the import window's
// mapping, the lines appended.
double TimeImportWorkbook(TForm1& form, const QString& path) {
    const auto start = TClock::now();
    const formats::TFileRead read = formats::ReadFileBytes(path, kMaxOpenedFileBytes);
    if (!formats::IsWorkbookFile(path, read.Bytes)) {
        throw std::runtime_error("the workbook is not taken for one");
    }
    formats::TWorkbook book = formats::ReadWorkbook(read.Bytes);
    if (book.Result != formats::TWorkbookResult::wrRead) {
        throw std::runtime_error("the workbook is not read");
    }
    ImportThroughWindow(form, std::move(book));
    HandleEvents();
    return SecondsSince(start);
}

// What the operator waits for between choosing a sheet and seeing its preview: the file read and
// decoded, the import window's reading and mapping, the window shown and laid out.
double TimePreview(TForm1& form, const QString& path) {
    const auto start = TClock::now();
    const formats::TFileRead read = formats::ReadFileBytes(path, kMaxOpenedFileBytes);
    ui::TImportWindow window(&form, formats::DecodeSheetFile(read.Bytes), {},
                             form.RadioGroup1->ItemCaptions(), {});
    window.show();
    HandleEvents();
    const double seconds = SecondsSince(start);
    if (window.Sheet().Rows.empty()) {
        throw std::runtime_error("the preview shows no row");
    }
    return seconds;
}

void Check(TForm1& form, const QString& expected, benchmark::State& state) {
    if (formats::FromCp1252(form.ListDocument->Store().Text()) != expected) {
        state.SkipWithError("the list does not hold the expected lines");
    }
}

// `measure` and the paste, in turn on new windows; counters in milliseconds and their ratio.
template <typename TMeasure>
void MeasureAgainstPaste(benchmark::State& state, const QString& name, TMeasure measure) {
    const TFiles& files = Files();
    std::vector<double> own;
    std::vector<double> paste;
    bool ownFirst = true;
    for (auto _ : state) {
        double ownSeconds = 0;
        double pasteSeconds = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const std::unique_ptr<TForm1> form = OpenForm();
            if ((turn == 0) == ownFirst) {
                ownSeconds = measure(*form);
            } else {
                pasteSeconds = TimePaste(*form, files.ListText);
            }
            Check(*form, files.ListText, state);
        }
        ownFirst = !ownFirst;
        own.push_back(ownSeconds);
        paste.push_back(pasteSeconds);
        state.SetIterationTime(ownSeconds + pasteSeconds);
    }
    state.counters["ms_" + name.toStdString()] = Median(own) * 1e3;
    state.counters["ms_paste"] = Median(paste) * 1e3;
    state.counters["ratio"] = Median(own) / Median(paste);
}

void BM_ImportSheet(benchmark::State& state) {
    MeasureAgainstPaste(state, QStringLiteral("import"),
                        [](TForm1& form) { return TimeImport(form, Files().SheetPath); });
}
BENCHMARK(BM_ImportSheet)
    ->UseManualTime()
    ->Iterations(2)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

// The workbook and the CSV of the same rows, in turn on new windows, each leaving the same list.
void BM_ImportWorkbook(benchmark::State& state) {
    const TFiles& files = Files();
    std::vector<double> book;
    std::vector<double> csv;
    bool bookFirst = true;
    for (auto _ : state) {
        double bookSeconds = 0;
        double csvSeconds = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const std::unique_ptr<TForm1> form = OpenForm();
            if ((turn == 0) == bookFirst) {
                bookSeconds = TimeImportWorkbook(*form, files.BookPath);
            } else {
                csvSeconds = TimeImport(*form, files.SheetPath);
            }
            Check(*form, files.ListText, state);
        }
        bookFirst = !bookFirst;
        book.push_back(bookSeconds);
        csv.push_back(csvSeconds);
        state.SetIterationTime(bookSeconds + csvSeconds);
    }
    state.counters["ms_xlsx"] = Median(book) * 1e3;
    state.counters["ms_csv"] = Median(csv) * 1e3;
    state.counters["ratio"] = Median(book) / Median(csv);
}
BENCHMARK(BM_ImportWorkbook)
    ->UseManualTime()
    ->Iterations(2)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

// The peak resident size `run` adds to a new window, in bytes; nullopt where the kernel cannot
// reset the peak.
template <typename TRun> std::optional<double> PeakExtraBytes(TRun run) {
    const std::unique_ptr<TForm1> form = OpenForm();
    ReturnFreeMemory();
    if (!ResetPeakRss()) {
        return std::nullopt;
    }
    const std::size_t before = CurrentRssBytes().value_or(0);
    run(*form);
    const std::size_t peak = PeakRssBytes().value_or(0);
    return peak > before ? static_cast<double>(peak - before) : 0.0;
}

// What the import holds at its peak: while the preview shows the sheet read and mapped, and in
// all, against what pasting the same lines takes, which the list itself costs whatever brings
// its lines.
void BM_ImportPeakMemory(benchmark::State& state) {
    const TFiles& files = Files();
    const double sheetBytes = static_cast<double>(QFileInfo(files.SheetPath).size());
    std::vector<double> preview;
    std::vector<double> import;
    std::vector<double> paste;
    for (auto _ : state) {
        const auto previewBytes =
            PeakExtraBytes([&](TForm1& form) { (void)TimePreview(form, files.SheetPath); });
        const auto importBytes = PeakExtraBytes([&](TForm1& form) {
            state.SetIterationTime(TimeImport(form, files.SheetPath));
            Check(form, files.ListText, state);
        });
        const auto pasteBytes =
            PeakExtraBytes([&](TForm1& form) { (void)TimePaste(form, files.ListText); });
        if (!previewBytes || !importBytes || !pasteBytes) {
            state.SkipWithError("the kernel does not reset the peak resident size");
            break;
        }
        preview.push_back(*previewBytes);
        import.push_back(*importBytes);
        paste.push_back(*pasteBytes);
    }
    state.counters["sheet_mb"] = sheetBytes / 1e6;
    state.counters["preview_mb"] = Median(preview) / 1e6;
    state.counters["preview_ratio"] = Median(preview) / sheetBytes;
    state.counters["import_mb"] = Median(import) / 1e6;
    state.counters["paste_mb"] = Median(paste) / 1e6;
    state.counters["import_over_paste"] = Median(import) / Median(paste);
    state.counters["beyond_paste_ratio"] = (Median(import) - Median(paste)) / sheetBytes;
}
BENCHMARK(BM_ImportPeakMemory)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

void BM_OpenList(benchmark::State& state) {
    MeasureAgainstPaste(state, QStringLiteral("open"),
                        [](TForm1& form) { return TimeOpen(form, Files().ListPath); });
}
BENCHMARK(BM_OpenList)
    ->UseManualTime()
    ->Iterations(2)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

void BM_WidePreview(benchmark::State& state) {
    const TFiles& files = Files();
    std::vector<double> wide;
    std::vector<double> tall;
    bool wideFirst = true;
    for (auto _ : state) {
        double wideSeconds = 0;
        double tallSeconds = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const std::unique_ptr<TForm1> form = OpenForm();
            if ((turn == 0) == wideFirst) {
                wideSeconds = TimePreview(*form, files.WidePath);
            } else {
                tallSeconds = TimePreview(*form, files.SheetPath);
            }
        }
        wideFirst = !wideFirst;
        wide.push_back(wideSeconds);
        tall.push_back(tallSeconds);
        state.SetIterationTime(wideSeconds + tallSeconds);
    }
    state.counters["ms_wide"] = Median(wide) * 1e3;
    state.counters["ms_tall"] = Median(tall) * 1e3;
    state.counters["ratio"] = Median(wide) / Median(tall);
}
BENCHMARK(BM_WidePreview)
    ->UseManualTime()
    ->Iterations(2)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace morvela::bench
