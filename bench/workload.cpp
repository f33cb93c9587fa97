/*
 * Generates numbered collaborators and drives real windows with them, timing the paste and the
 * opening of a list. The data depend on the number alone, so a line appended to a window can be
 * checked later against the expected text for the same number. The timed functions drain pending
 * events before the clock stops, so that layout and painting count. Filled windows are kept in one
 * shared map, which has to be emptied while the application object still exists.
 */
#include "workload.h"

#include "list_commands.h"

#include "collaborator_list.h"
#include "list_document.h"
#include "memo.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <map>

namespace morvela::bench {
namespace {

// Windows-1252 bytes. No escape is followed by a hex digit, which would otherwise be read as part
// of it.
const char* const kNames[] = {"CONCEI\xC7\xC3O", "JOANA", "ANT\xD4NIO", "MARIA", "JOS\xC9"};
constexpr char kOperationLetters[] = {'I', 'A', 'E'};

// The width is a minimum: 42 at width 6 gives "000042", while a longer number is kept whole.
std::string Digits(long long value, int width) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%0*lld", width, value);
    return buffer;
}

std::map<std::string, std::unique_ptr<TForm1>>& KeptForms() {
    static std::map<std::string, std::unique_ptr<TForm1>> forms;
    return forms;
}

} // namespace

TCollaboratorEntry EntryFor(int i) {
    TCollaboratorEntry entry;
    // For i = 7 the name is number 2 with " 000007", and the PIS is the twelve-digit
    // "030000000007"; for i = 8 it is the eleven-digit "20000000008".
    entry.Nome = std::string(kNames[i % 5]) + " " + Digits(i, 6);
    // Eleven digits, as most PIS are typed; every seventh a full twelve, with its leading 0.
    entry.Pis = i % 7 == 0 ? Digits(30000000000LL + i, 12) : Digits(20000000000LL + i, 11);
    entry.Matricula = Digits(i, 8);
    entry.Tipo = static_cast<TEntryOperation>(i % 3);
    entry.VerificaDigital = i % 2 == 1;
    return entry;
}

std::string ExpectedLineFor(int i) {
    const TCollaboratorEntry entry = EntryFor(i);
    // The sizes are unsigned, so min keeps the subtraction from wrapping when a PIS is longer than
    // twelve.
    const std::string pis =
        std::string(12 - std::min<std::size_t>(12, entry.Pis.size()), '0') + entry.Pis;
    // For i = 1 this gives "1+1+A[020000000001[JOANA 000001[1[1[00000001".
    return std::string("1+1+") + kOperationLetters[i % 3] + '[' + pis + '[' + entry.Nome + '[' +
           (entry.VerificaDigital ? '1' : '0') + "[1[" + entry.Matricula;
}

std::unique_ptr<TForm1> OpenForm() {
    auto form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    (void)QTest::qWaitForWindowActive(form.get());
    HandleEvents();
    return form;
}

// The count matters only the first time a key is seen; a later call with the same key gets the
// window as it stands, so lists of different lengths need different keys.
TForm1& KeptForm(const std::string& key, int lines) {
    std::unique_ptr<TForm1>& form = KeptForms()[key];
    if (form == nullptr) {
        form = OpenForm();
        AppendLines(*form, 0, lines);
    }
    return *form;
}

void CloseKeptForms() {
    KeptForms().clear();
    HandleEvents();
}

void AppendLines(TForm1& form, int first, int count) {
    TCollaboratorList list(form.ListDocument->Store());
    for (int i = first; i < first + count; ++i) {
        TCollaboratorEntry entry = EntryFor(i);
        entry.Pis = PadPis(entry.Pis);
        list.AppendLine(BuildRecordLine(entry));
        // Tested on the collaborator's number, not on how many were added: 0 to 249 pauses after
        // 99 and 199, then drains once more at the end.
        if (i % 100 == 99) {
            HandleEvents();
        }
    }
    HandleEvents();
}

// A text document has at least one block, so an empty list gives 0.
int ListLineBreaks(const TForm1& form) {
    return form.Memo1->document()->blockCount() - 1;
}

double TimePaste(TForm1& form, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    form.Memo1->setFocus(Qt::OtherFocusReason);
    // The focus change is settled before the clock starts, so its repaint is not charged to the
    // paste.
    HandleEvents();
    const auto start = TClock::now();
    form.Memo1->paste();
    HandleEvents();
    return SecondsSince(start);
}

void HandleEvents() {
    QCoreApplication::processEvents();
    // processEvents can leave deferred deletes queued, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

double Median(std::vector<double> samples) {
    if (samples.empty()) {
        return 0;
    }
    const std::size_t middle = samples.size() / 2;
    // Only the middle element is put in place, with nothing larger before it. For 4, 1, 3, 2 the
    // upper middle is 3 and the largest before it is 2, giving 2.5.
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(middle),
                     samples.end());
    if (samples.size() % 2 == 1) {
        return samples[middle];
    }
    const double upper = samples[middle];
    const double lower =
        *std::max_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(middle));
    return (lower + upper) / 2;
}

double TimeOpen(TForm1& form, const QString& path) {
    const auto start = TClock::now();
    form.findChild<ui::TListCommands*>()->OpenDroppedFile(path);
    HandleEvents();
    return SecondsSince(start);
}

} // namespace morvela::bench
