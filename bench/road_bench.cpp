// The whole road at scale (figure 5): 10,000 GERAR through the real handler, each with the
// fields filled and the button clicked, then one GRAVAR through its boxes and the save dialog.
// The saved file must hold exactly the 10,000 lines.
#include "edit.h"
#include "form_fixture.h"
#include "memo.h"
#include "modal_driver.h"
#include "push_button.h"
#include "radio_group.h"
#include "text.h"
#include "workload.h"

#include <QCheckBox>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace morvela::bench {
namespace {

constexpr int kRecords = 10'000;
// GERAR is timed by the thousand, to compare the last with the first.
constexpr int kChunk = 1'000;

// NOME, PIS and MATRICULA as the operator left them; PIS keeps the focus, so that the click
// on GERAR leaves it and pads it first.
void FillEntry(TForm1& form, int i) {
    const TCollaboratorEntry entry = EntryFor(i);
    form.Edit1->setText(formats::FromCp1252(entry.Nome));
    form.Edit3->setText(formats::FromCp1252(entry.Matricula));
    form.RadioGroup1->SetItemIndex(static_cast<int>(entry.Tipo));
    form.CheckBox1->setChecked(entry.VerificaDigital);
    form.Edit2->setText(formats::FromCp1252(entry.Pis));
    form.Edit2->setFocus(Qt::OtherFocusReason);
}

// How many lines, from the first, are the expected ones; -1 when all are but the file holds
// more after them.
int CorrectLines(const QByteArray& file) {
    qsizetype at = 0;
    for (int i = 0; i < kRecords; ++i) {
        const QByteArray line = QByteArray::fromStdString(ExpectedLineFor(i) + "\r\n");
        if (file.mid(at, line.size()) != line) {
            return i;
        }
        at += line.size();
    }
    return at == file.size() ? kRecords : -1;
}

void BM_WholeRoad(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prisma_colaborador.txt"));
    for (auto _ : state) {
        const std::unique_ptr<TForm1> form = OpenForm();
        test::TModalDriver modal;
        const auto start = TClock::now();
        auto chunkStart = start;
        std::vector<double> chunks;
        for (int i = 0; i < kRecords; ++i) {
            FillEntry(*form, i);
            test::Click(form->Button1);
            HandleEvents();
            if ((i + 1) % kChunk == 0) {
                chunks.push_back(SecondsSince(chunkStart));
                chunkStart = TClock::now();
            }
        }
        const double generated = SecondsSince(start);
        modal.ThenBox().ThenSaveAs(path).ThenBox();
        test::Click(form->Button3);
        const double total = SecondsSince(start);
        state.SetIterationTime(total);

        QFile saved(path);
        const QByteArray bytes =
            saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray("<missing>");
        state.counters["lines_per_s"] = kRecords / total;
        state.counters["gerar_per_s"] = kRecords / generated;
        state.counters["ms_first_gerar"] = chunks.front() / kChunk * 1e3;
        state.counters["ms_last_gerar"] = chunks.back() / kChunk * 1e3;
        state.counters["ms_gravar"] = (total - generated) * 1e3;
        state.counters["correct_lines"] = CorrectLines(bytes);
        state.counters["file_mb"] = static_cast<double>(bytes.size()) / 1e6;
        if (!modal.AllAnswered() || modal.Boxes().size() != 2) {
            state.SkipWithError("GRAVAR did not show its instruction, dialog and saved message");
        }
    }
}
BENCHMARK(BM_WholeRoad)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace morvela::bench
