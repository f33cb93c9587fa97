// Typing (figure 4): one key press in NOME, which turns letters into capitals, and one focus
// change out of PIS, which pads the PIS, each against one key press in a plain QLineEdit of the
// same size and font. The three are timed in turn, each in its window made active first.
#include "edit.h"
#include "form_fixture.h"
#include "workload.h"

#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

namespace morvela::bench {
namespace {

// A field is cleared before it reaches the limit of NOME, so that every key press adds a letter.
constexpr int kClearAt = 40;

void MakeActive(QWidget& window) {
    if (!window.isActiveWindow()) {
        window.activateWindow();
        (void)QTest::qWaitForWindowActive(&window);
    }
}

// Seconds for one key press of "a" into the focused field, its repaint included.
double TimeKeyPress() {
    const auto start = TClock::now();
    test::Type(QStringLiteral("a"));
    HandleEvents();
    return SecondsSince(start);
}

void PrepareField(QWidget& window, QLineEdit& field) {
    MakeActive(window);
    if (field.text().size() >= kClearAt) {
        field.clear();
    }
    field.setFocus(Qt::OtherFocusReason);
    field.deselect();
    field.end(false);
    HandleEvents();
}

void BM_Typing(benchmark::State& state) {
    const std::unique_ptr<TForm1> form = OpenForm();
    QWidget plainWindow;
    plainWindow.setFixedSize(form->size());
    plainWindow.setFont(form->font());
    auto* plain = new QLineEdit(&plainWindow);
    plain->setGeometry(form->Edit1->geometry());
    plainWindow.show();
    (void)QTest::qWaitForWindowExposed(&plainWindow);

    std::vector<double> plainPresses;
    std::vector<double> nomePresses;
    std::vector<double> pisExits;
    for (auto _ : state) {
        PrepareField(plainWindow, *plain);
        plainPresses.push_back(TimeKeyPress());

        PrepareField(*form, *form->Edit1);
        nomePresses.push_back(TimeKeyPress());

        form->Edit2->setText(QStringLiteral("12345"));
        PrepareField(*form, *form->Edit2);
        const auto start = TClock::now();
        test::Key(Qt::Key_Tab);
        HandleEvents();
        pisExits.push_back(SecondsSince(start));

        if (form->Edit2->text() != QStringLiteral("000000012345") || test::Focus() != form->Edit3 ||
            !form->Edit1->text().endsWith(QLatin1Char('A')) ||
            !plain->text().endsWith(QLatin1Char('a'))) {
            state.SkipWithError("a key press or the focus change did not do its work");
            break;
        }
        state.SetIterationTime(plainPresses.back() + nomePresses.back() + pisExits.back());
    }
    const double plainPress = Median(plainPresses);
    state.counters["us_plain_key"] = plainPress * 1e6;
    state.counters["us_nome_key"] = Median(nomePresses) * 1e6;
    state.counters["us_pis_exit"] = Median(pisExits) * 1e6;
    state.counters["nome_ratio"] = Median(nomePresses) / plainPress;
    state.counters["pis_ratio"] = Median(pisExits) / plainPress;
}
BENCHMARK(BM_Typing)->UseManualTime()->Iterations(300)->Repetitions(3)->Unit(
    benchmark::kMicrosecond);

} // namespace
} // namespace morvela::bench
