// The import's summary at scale: a sheet of 1,000,000 rows that are all ignored, imported as
// IMPORTAR imports it, against opening the box that names each ignored row; and what the box
// holds in memory against the text of its lines.
#include "collaborator_list.h"
#include "file_read.h"
#include "import_window.h"
#include "list_document.h"
#include "list_opening.h"
#include "memo.h"
#include "message_list.h"
#include "process_memory.h"
#include "radio_group.h"
#include "sheet.h"
#include "sheet_messages.h"
#include "sheet_reader.h"
#include "sheet_text.h"
#include "text.h"
#include "workload.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace morvela::bench {
namespace {

constexpr int kRows = 1'000'000;

// A sheet whose every row has a remark alone and none of NOME, PIS and MATRICULA.
const QString& IgnoredRowsSheet() {
    static const QString* path = [] {
        static QTemporaryDir dir;
        auto* made = new QString(dir.filePath(QStringLiteral("ignoradas.csv")));
        std::string sheet = "NOME;PIS;MATRICULA;OBSERVACAO\r\n";
        for (int i = 0; i < kRows; ++i) {
            sheet += ";;;X\r\n";
        }
        QFile file(*made);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(sheet.data(), static_cast<qint64>(sheet.size())) !=
                static_cast<qint64>(sheet.size())) {
            throw std::runtime_error("cannot write the sheet");
        }
        return made;
    }();
    return *path;
}

// The import as IMPORTAR runs it once the operator has chosen the file and pressed IMPORTAR, up
// to its summary: the file read, its text checked, the window's reading and mapping, the lines
// and the summary taken, the window let go, the lines appended.
std::vector<std::string> Import(TForm1& form, double& seconds) {
    const auto start = TClock::now();
    const formats::TFileRead read = formats::ReadFileBytes(IgnoredRowsSheet(), kMaxOpenedFileBytes);
    formats::TSheetSource source = formats::DecodeSheetFile(read.Bytes);
    if (LooksLikeBinary(formats::View(source.Text))) {
        throw std::runtime_error("the sheet looks binary");
    }
    TCollaboratorList list(form.ListDocument->Store());
    std::string lines;
    std::vector<std::string> summary;
    {
        ui::TImportWindow window(&form, std::move(source), {}, form.RadioGroup1->ItemCaptions(),
                                 list.Text());
        lines = ImportedRecordLines(window.Sheet());
        summary = ImportSummaryLines(window.Sheet(), 1);
    }
    (void)list.AppendJoinedLines(lines);
    HandleEvents();
    seconds = SecondsSince(start);
    return summary;
}

// The summary box as the import shows it: its lines made the window's strings, the box open,
// laid out and drawn.
std::unique_ptr<platform::TMessageListBox> OpenSummary(TForm1& form, const std::string& heading,
                                                       const std::vector<std::string>& lines) {
    auto box = std::make_unique<platform::TMessageListBox>(
        &form,
        platform::TMessageList{formats::MessageText(heading), formats::MessageLines(lines), {}});
    box->show();
    HandleEvents();
    return box;
}

bool Expected(const std::vector<std::string>& summary) {
    return summary.size() == kRows + 2 &&
           summary[1] == "LINHAS IGNORADAS: " + std::to_string(kRows) &&
           summary.back() == "LINHA " + std::to_string(kRows + 1) +
                                 " DA PLANILHA: FALTA NOME; FALTA PIS; FALTA MATRICULA";
}

// The import, then its box timed as the operator meets it after the import; then the box again,
// its memory measured from a heap handed back to the system, so that all it takes shows.
void BM_ImportSummaryBox(benchmark::State& state) {
    std::vector<double> imports;
    std::vector<double> boxes;
    std::vector<double> extra;
    double textBytes = 0;
    for (auto _ : state) {
        const std::unique_ptr<TForm1> form = OpenForm();
        double importSeconds = 0;
        std::vector<std::string> lines = Import(*form, importSeconds);
        if (!Expected(lines)) {
            state.SkipWithError("the summary does not name every ignored row");
            break;
        }
        const std::string heading = lines.front(); // as the import takes it apart
        lines.erase(lines.begin());
        textBytes = 0;
        for (const std::string& line : lines) {
            textBytes += 2.0 * static_cast<double>(line.size()); // a QString's UTF-16
        }

        const auto start = TClock::now();
        std::unique_ptr<platform::TMessageListBox> box = OpenSummary(*form, heading, lines);
        const double boxSeconds = SecondsSince(start);
        if (!box->isVisible()) {
            state.SkipWithError("the box is not shown");
            break;
        }
        box.reset();

        ReturnFreeMemory();
        if (!ResetPeakRss()) {
            state.SkipWithError("the kernel does not reset the peak resident size");
            break;
        }
        const std::size_t before = CurrentRssBytes().value_or(0);
        box = OpenSummary(*form, heading, lines);
        const std::size_t peak = PeakRssBytes().value_or(0);
        box.reset();

        imports.push_back(importSeconds);
        boxes.push_back(boxSeconds);
        extra.push_back(peak > before ? static_cast<double>(peak - before) : 0.0);
        state.SetIterationTime(importSeconds + boxSeconds);
    }
    state.counters["ms_import"] = Median(imports) * 1e3;
    state.counters["ms_box"] = Median(boxes) * 1e3;
    state.counters["ratio"] = Median(boxes) / Median(imports);
    state.counters["box_mb"] = Median(extra) / 1e6;
    state.counters["text_mb"] = textBytes / 1e6;
    state.counters["memory_ratio"] = Median(extra) / textBytes;
}
BENCHMARK(BM_ImportSummaryBox)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace morvela::bench
