// The record check at scale (figure 7): "Verificar lista" over a list of 100,000 lines against
// opening the same list, what the operator already waits for; and a paste of 100,000 record
// lines into the list with the marks on against the same paste with the marks off (figure 8).
#include "collaborator_list.h"
#include "list_document.h"
#include "list_file.h"
#include "list_marks.h"
#include "memo.h"
#include "pis_field.h"
#include "record.h"
#include "record_check.h"
#include "text.h"
#include "workload.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace morvela::bench {
namespace {

constexpr int kLines = 100'000;

// The list of the kept window saved as a file, once.
const QString& SavedListPath() {
    static const QString* path = [] {
        static QTemporaryDir dir;
        auto* saved = new QString(dir.filePath(QStringLiteral("prisma_colaborador.txt")));
        SaveListFile(formats::ToFileSystemPath(*saved),
                     KeptForm("check", kLines).ListDocument->Store().Text());
        return saved;
    }();
    return *path;
}

void BM_CheckListAtScale(benchmark::State& state) {
    std::vector<double> checks;
    std::vector<double> opens;
    std::size_t problems = 0;
    for (auto _ : state) {
        const std::unique_ptr<TForm1> form = OpenForm();
        opens.push_back(TimeOpen(*form, SavedListPath()));

        // What Ctrl+L does before it shows its box: the list read out, checked, summed up.
        const auto start = TClock::now();
        const std::vector<TNumberedProblem> found =
            CheckList(TCollaboratorList(form->ListDocument->Store()).Text());
        const TListCheckSummary summary = ListCheckSummary(found);
        checks.push_back(SecondsSince(start));
        problems = found.size();
        benchmark::DoNotOptimize(summary.Lines.size());
        if (form->Memo1->blockCount() != kLines + 1) {
            state.SkipWithError("the opening did not give the list its lines");
            break;
        }
        state.SetIterationTime(opens.back() + checks.back());
    }
    state.counters["ms_check"] = Median(checks) * 1e3;
    state.counters["ms_open"] = Median(opens) * 1e3;
    state.counters["ratio"] = Median(checks) / Median(opens);
    state.counters["problems"] = static_cast<double>(problems);
}
BENCHMARK(BM_CheckListAtScale)
    ->UseManualTime()
    ->Iterations(2)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

// Seconds for a paste of `lines` into the emptied list, the list's marks on or off.
double TimePasteWithMarks(TForm1& form, const QString& lines, bool marks) {
    form.Memo1->clear();
    form.Memo1->Marks().SetEnabled(marks);
    return TimePaste(form, lines);
}

// 100,000 record lines as GERAR builds them from complete entries: `valid` with a PIS that
// passes its check digit, as a real list has, else the workload's, which most lines fail.
QString RecordLines(bool valid) {
    std::string text;
    for (int i = 0; i < kLines; ++i) {
        TCollaboratorEntry entry = EntryFor(i);
        entry.Pis = PadPis(entry.Pis);
        if (valid) {
            const std::string digits = std::to_string(2'000'000'000LL + i) + "0";
            entry.Pis.assign(1, '0');
            entry.Pis.append(digits, 0, 10);
            entry.Pis.push_back(static_cast<char>('0' + PisCheckDigit(digits)));
        }
        text += BuildRecordLine(entry);
        text += kLineBreak;
    }
    return formats::FromCp1252(text);
}

void BM_PasteWithMarks(benchmark::State& state) {
    const QString valid = RecordLines(true);
    const QString marked = RecordLines(false);
    const std::unique_ptr<TForm1> form = OpenForm();
    std::map<std::string, std::vector<double>> times;
    bool marksFirst = true;
    for (auto _ : state) {
        double iteration = 0;
        for (const auto& [name, lines] : {std::pair("", &valid), std::pair("marked_", &marked)}) {
            for (const bool marks : {marksFirst, !marksFirst}) {
                const double seconds = TimePasteWithMarks(*form, *lines, marks);
                times[std::string(name) + (marks ? "on" : "off")].push_back(seconds);
                iteration += seconds;
                if (marks && *name == '\0') {
                    const auto start = TClock::now();
                    form->Memo1->Marks().Settle();
                    times["settle"].push_back(SecondsSince(start));
                }
            }
        }
        marksFirst = !marksFirst;
        if (form->Memo1->blockCount() != kLines + 1) {
            state.SkipWithError("the paste did not give the list its lines");
            break;
        }
        state.SetIterationTime(iteration);
    }
    state.counters["ms_marks_on"] = Median(times["on"]) * 1e3;
    state.counters["ms_marks_off"] = Median(times["off"]) * 1e3;
    state.counters["ratio"] = Median(times["on"]) / Median(times["off"]);
    state.counters["ms_marked_on"] = Median(times["marked_on"]) * 1e3;
    state.counters["ms_marked_off"] = Median(times["marked_off"]) * 1e3;
    state.counters["marked_ratio"] = Median(times["marked_on"]) / Median(times["marked_off"]);
    state.counters["ms_settle"] = Median(times["settle"]) * 1e3;
}
BENCHMARK(BM_PasteWithMarks)
    ->UseManualTime()
    ->Iterations(2)
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace morvela::bench
