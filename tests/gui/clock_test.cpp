// CONFERIR COM O RELÓGIO (Ctrl+R): the AFD chosen in the open dialog, the window with the clock's
// facts, the list held against it and who is on the clock, the exclusions appended as one undo
// step, the progress bar and CANCELAR while a slow file is read, and the boxes for files that are
// no AFD.
#include "form_fixture.h"

#include "afd_window.h"
#include "afd_writer.h"
#include "clock_command.h"
#include "edit.h"
#include "list_document.h"
#include "memo.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <future>
#include <memory>

namespace morvela::test {
namespace {

using ui::TAfdWindow;

// The length is passed explicitly, so zero bytes and bytes above 0x7F reach the file unchanged.
QByteArray Bytes(const std::string& text) {
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// A small clock: Ana and Bia included, Bia renamed, Caio included and taken off, Dino included.
std::string OlderAfd() {
    TAfdWriter afd(TAfdLayout::al1510);
    // The expected texts rest on the NSR each call takes. The employer is 1, the first two
    // inclusions 2 and 3, the three punches 4 to 6, the new name 7, CAIO's inclusion and exclusion
    // 8 and 9, DINO 10 and the repeated ANA 11. With header and trailer that makes 13 lines.
    // Inserting a call shifts every NSR after it.
    afd.Header("EMPRESA EXEMPLO LTDA", "00004000000012345", {2026, 3, 1}, {2026, 3, 31})
        .Employer()
        .Change('I', "012345678900", "ANA", {2026, 3, 2, 9, 0})
        .Change('I', "011144477735", "BIA", {2026, 3, 2, 9, 1})
        .Punches(3, "012345678900")
        .Change('A', "011144477735", "BIA SOUZA", {2026, 3, 12, 14, 5})
        .Change('I', "012312312312", "CAIO", {2026, 3, 13, 8, 0})
        .Change('E', "012312312312", "CAIO", {2026, 3, 14, 8, 0})
        .Change('I', "099988877766", "DINO", {2026, 3, 15, 8, 0})
        .Change('I', "012345678900", "ANA", {2026, 3, 20, 10, 0}) // again: already on
        .Trailer();
    return afd.Text();
}

// Each line meets a different outcome against OlderAfd: an inclusion of someone already on, a
// change whose name differs, an exclusion that was carried out, and a PIS the clock has never
// seen.
const std::string kList = "1+1+I[012345678900[ANA[0[1[1\r\n"
                          "1+1+A[011144477735[BIA[0[1[2\r\n"
                          "1+1+E[012312312312[CAIO[0[1[3\r\n"
                          "1+1+I[077777777777[ZECA[0[1[4\r\n";

// Gives the cells as shown at that moment, so after a sort the same row number gives another
// person. Every column of the row must have an item, since a null one would be dereferenced.
QStringList Row(const QTableWidget* table, int row) {
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column) {
        cells << table->item(row, column)->text();
    }
    return cells;
}

// Shared path of most tests here: the answers to the dialogs are queued first, then the key is
// pressed, and the checks on the window run inside the queued callback while it is open.
class ClockTest : public FileFormTest {
protected:
    // Ctrl+R, the file chosen in the open dialog, then `inWindow` once the window shows the file.
    void Check(const QString& path, const std::function<void(TAfdWindow&)>& inWindow) {
        // Must come before the key press: the dialogs are modal and hold the call, so an answer
        // queued afterwards would come too late.
        modal.ThenSaveAs(path).Then([inWindow](QWidget* widget) {
            auto* window = qobject_cast<TAfdWindow*>(widget);
            ASSERT_NE(window, nullptr) << "no AFD window";
            inWindow(*window);
            // A test may have closed the window itself, as the exclusions button does. Otherwise
            // it is closed here, so that the key press below can return.
            if (window->isVisible()) {
                window->reject();
            }
        });
        form->Memo1->setFocus();
        Key(Qt::Key_R, Qt::ControlModifier);
        EXPECT_TRUE(modal.AllAnswered());
    }
    // Goes straight into the store instead of being typed. The form starts with an empty list, so
    // this text becomes the whole of it.
    void SetList(const std::string& list) { form->ListDocument->Store().InsertAtEnd(list); }
};

// Starts from Edit1, while Check starts from the list, so the shortcut is covered from both
// places. Title and filters are copied out inside the callback, because the dialog is gone once
// the key press returns.
TEST_F(ClockTest, CtrlROpensTheAfdDialogWithItsTitleAndFileTypes) {
    QString title;
    QStringList filters;
    modal.Then([&](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        dialog->reject();
    });
    form->Edit1->setFocus();
    Key(Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(title, QStringLiteral("ABRIR AFD DO RELÓGIO"));
    // TODOS is every file: "*.*" on Windows, "*" elsewhere, where a name may have no dot.
#ifdef Q_OS_WIN
    const QString all = QStringLiteral("TODOS (*.*)");
#else
    const QString all = QStringLiteral("TODOS (*)");
#endif
    EXPECT_EQ(filters, (QStringList{QStringLiteral("AFD (*.txt *.afd)"), all}));
    EXPECT_EQ(ListBytes(), "");
}

TEST_F(ClockTest, TheWindowShowsTheClockAndWhatItDidWithEachLineOfTheList) {
    SetList(kList);
    Check(Write(QStringLiteral("AFD00004000000012345.txt"), Bytes(OlderAfd())),
          [](TAfdWindow& window) {
              EXPECT_EQ(window.windowTitle(), QStringLiteral("CONFERIR COM O RELÓGIO"));
              EXPECT_TRUE(window.isModal());
              // The counts add up to the 13 lines of OlderAfd: 7 employee records, 3 punches and 1
              // other record (the employer), plus the header and the trailer, which have no count
              // of their own.
              EXPECT_EQ(window.Facts()->text(),
                        QStringLiteral("RELÓGIO (REP): 00004000000012345\n"
                                       "EMPREGADOR: EMPRESA EXEMPLO LTDA\n"
                                       "CNPJ: 12345678000195\n"
                                       "PERÍODO: 01/03/2026 A 31/03/2026\n"
                                       "LAYOUT: PORTARIA 1510 (PIS)\n"
                                       "LINHAS: 13    EMPREGADOS (TIPO 5): 7    MARCAÇÕES (TIPO "
                                       "3): 3    OUTROS REGISTROS: 1"));
              EXPECT_FALSE(window.Warnings()->isVisibleTo(&window));
              EXPECT_EQ(window.Tabs()->tabText(0), QStringLiteral("A LISTA NO RELÓGIO"));
              EXPECT_EQ(window.Tabs()->tabText(1), QStringLiteral("QUEM ESTÁ NO RELÓGIO"));
              const QTableWidget* list = window.ListTable();
              ASSERT_EQ(list->rowCount(), 4);
              EXPECT_EQ(
                  Row(list, 0),
                  (QStringList{QStringLiteral("1"), QStringLiteral("1+1+I[012345678900[ANA[0[1[1"),
                               QStringLiteral("JÁ ESTAVA NO RELÓGIO DESDE 02/03/2026 "
                                              "09:00 (NSR 2)")}));
              // The list says BIA, but the change at NSR 7 left BIA SOUZA on the clock. The line
              // still counts as applied, and the differing name is told beside it.
              EXPECT_EQ(Row(list, 1)[2], QStringLiteral("APLICADA, NOME NO RELÓGIO: BIA SOUZA"));
              EXPECT_EQ(Row(list, 2)[2], QStringLiteral("APLICADA EM 14/03/2026 08:00 (NSR 9)"));
              EXPECT_EQ(Row(list, 3)[2], QStringLiteral("NÃO ENCONTRADA NO RELÓGIO"));

              const QTableWidget* roster = window.RosterTable();
              // Three people remain, since CAIO was taken off at NSR 9. Only DINO has no line in
              // the list, hence the 1.
              EXPECT_EQ(window.RosterCount()->text(),
                        QStringLiteral("NO RELÓGIO: 3    FORA DA LISTA: 1"));
              ASSERT_EQ(roster->rowCount(), 3);
              // The two dates differ for ANA because she was included on 02/03 and again on 20/03:
              // the first stays as the start and the second is her latest record. DINO has a
              // single record, so both his dates are equal.
              EXPECT_EQ(Row(roster, 0),
                        (QStringList{QStringLiteral("ANA"), QStringLiteral("012345678900"),
                                     QStringLiteral("02/03/2026 09:00"),
                                     QStringLiteral("20/03/2026 10:00"), QStringLiteral("SIM")}));
              EXPECT_EQ(Row(roster, 1)[0], QStringLiteral("BIA SOUZA"));
              EXPECT_EQ(Row(roster, 2),
                        (QStringList{QStringLiteral("DINO"), QStringLiteral("099988877766"),
                                     QStringLiteral("15/03/2026 08:00"),
                                     QStringLiteral("15/03/2026 08:00"),
                                     QStringLiteral("FORA DA LISTA")}));
              // Only the repeated inclusion of ANA breaks the sequence of events. CAIO's inclusion
              // followed by his exclusion is consistent and is not listed.
              EXPECT_EQ(window.History()->toPlainText(),
                        QStringLiteral("HISTÓRICO QUE NÃO FECHA:\nNSR 11 (20/03/2026 10:00): "
                                       "INCLUSÃO DE QUEM JÁ ESTAVA NO RELÓGIO: 012345678900 ANA"));
              // Sorted by name, then by field with a click on its heading.
              QHeaderView* header = window.RosterTable()->horizontalHeader();
              // The click goes to the header's viewport, which is the widget that receives mouse
              // events, 5 pixels into the section of column 1. By PIS the order becomes
              // 011144477735, 012345678900, 099988877766, which moves BIA SOUZA above ANA.
              QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                                QPoint(header->sectionViewportPosition(1) + 5, 5));
              EXPECT_EQ(Row(roster, 0)[0], QStringLiteral("BIA SOUZA"));
              EXPECT_EQ(Row(roster, 2)[0], QStringLiteral("DINO"));
              // Nobody is ticked yet, so there is nothing to exclude.
              EXPECT_FALSE(window.ExclusionsButton()->isEnabled());
          });
    EXPECT_EQ(ListBytes(), kList);
    EXPECT_TRUE(modal.Boxes().empty());
}

TEST_F(ClockTest, TickedPeopleAreAppendedAsExclusionsInOneUndoStep) {
    SetList(kList);
    Check(Write(QStringLiteral("afd.txt"), Bytes(OlderAfd())), [](TAfdWindow& window) {
        QTableWidget* roster = window.RosterTable();
        // The row numbers rely on the opening order by name: ANA 0, BIA SOUZA 1, DINO 2. The check
        // box belongs to the item in column 0.
        roster->item(1, 0)->setCheckState(Qt::Checked); // BIA SOUZA, MATRICULA 2 in the list
        roster->item(2, 0)->setCheckState(Qt::Checked); // DINO, not in the list
        EXPECT_TRUE(window.ExclusionsButton()->isEnabled());
        QTest::mouseClick(window.ExclusionsButton(), Qt::LeftButton);
        // The button closes the window by itself, which is why Check tests for visibility before
        // rejecting it.
        EXPECT_FALSE(window.isVisible());
    });
    // The name comes from the clock, BIA SOUZA and not the list's BIA, while MATRICULA 2 comes
    // from her line in the list. DINO has no line there, so his last field stays empty.
    EXPECT_EQ(ListBytes(), kList + "1+1+E[011144477735[BIA SOUZA[0[1[2\r\n"
                                   "1+1+E[099988877766[DINO[0[1[\r\n");
    // The focus returns to the list so that Ctrl+Z acts on it. One press must remove both lines
    // and leave the text set at the start, so the two lines form a single step of their own.
    form->Memo1->setFocus();
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ListBytes(), kList);
}

TEST_F(ClockTest, AClockThatNamesPeopleByCpfSaysSoForAPisLine) {
    // The first line's number is the clock's CPF 52998224725 with an 8 in front and another last
    // digit, 852998224726, and it must still be matched. The second line's PIS is not on the clock
    // at all; only its name is.
    SetList("1+1+I[852998224726[ANA[0[1[1\r\n1+1+I[012345678900[BIA[0[1[2");
    TAfdWriter afd(TAfdLayout::al671, TAfdCrc::acModbus);
    afd.Header()
        .Change('I', "52998224725 ", "ANA", {2026, 3, 2, 9, 0})
        .Change('I', "011144477735", "BIA", {2026, 3, 2, 9, 5})
        .Trailer();
    Check(Write(QStringLiteral("afd671.txt"), Bytes(afd.Text())), [](TAfdWindow& window) {
        EXPECT_TRUE(window.Facts()->text().contains(QStringLiteral("LAYOUT: PORTARIA 671 (CPF)")));
        // The CRC fact must be the last one, hence endsWith. The file has four lines (header, two
        // changes, trailer), and three of them are counted.
        EXPECT_TRUE(window.Facts()->text().endsWith(
            QStringLiteral("CRC: CRC-16/MODBUS EM 3 DE 3 REGISTROS")));
        EXPECT_EQ(Row(window.ListTable(), 0)[2],
                  QStringLiteral("APLICADA EM 02/03/2026 09:00 (NSR 1)"));
        // A match by name alone is only offered as a hint, with the CPF shown without its leading
        // zero. It does not count as being in the list, so the roster still marks this person FORA
        // DA LISTA.
        EXPECT_EQ(Row(window.ListTable(), 1)[2],
                  QStringLiteral("O RELÓGIO USA CPF; ESTA LINHA TEM PIS (PELO NOME, TALVEZ O CPF "
                                 "11144477735, NSR 2)"));
        EXPECT_EQ(window.RosterTable()->horizontalHeaderItem(1)->text(), QStringLiteral("CPF"));
        EXPECT_EQ(Row(window.RosterTable(), 1)[4], QStringLiteral("FORA DA LISTA"));
    });
}

TEST_F(ClockTest, AFileWithFaultsShowsItsWarnings) {
    TAfdWriter afd(TAfdLayout::al1510);
    afd.Header().Change('I', "012345678900", "ANA").Raw("LIXO").Punch("012345678900");
    std::string text = afd.Text();
    // Six bytes are more than a line ending, so the cut falls inside the punch record. There is no
    // Trailer() call, which gives the third warning.
    text.resize(text.size() - 6); // cut inside the last line
    Check(Write(QStringLiteral("cut.txt"), Bytes(text)), [](TAfdWindow& window) {
        EXPECT_TRUE(window.Warnings()->isVisibleTo(&window));
        EXPECT_EQ(window.Warnings()->toPlainText(),
                  QStringLiteral("AVISOS:\nLINHA 3: TIPO DE REGISTRO DESCONHECIDO\n"
                                 "LINHA 4: O ARQUIVO TERMINA NO MEIO DESTA LINHA\n"
                                 "O ARQUIVO NÃO TEM TRAILER: PODE ESTAR INCOMPLETO"));
        EXPECT_EQ(window.RosterTable()->rowCount(), 1);
    });
}

// A file edited or joined: JOSE came at NSR 100 on 01/03 and left at NSR 5 on 20/03. The NSR's
// fault is the first warning, and the clock is read in the file's order, which takes him off.
TEST_F(ClockTest, AnNsrThatGoesBackwardsIsTheFirstWarningAndTheFilesOrderIsKept) {
    SetList("1+1+I[012345678900[JOSE[0[1[1\r\n");
    TAfdWriter afd(TAfdLayout::al1510);
    afd.Header().Raw("LIXO");
    afd.ContinueAt(100).Change('I', "012345678900", "JOSE", {2026, 3, 1, 8, 0});
    afd.ContinueAt(5).Change('E', "012345678900", "JOSE", {2026, 3, 20, 8, 0}).Trailer();
    Check(Write(QStringLiteral("joined.txt"), Bytes(afd.Text())), [](TAfdWindow& window) {
        EXPECT_TRUE(window.Warnings()->isVisibleTo(&window));
        EXPECT_EQ(window.Warnings()->toPlainText(),
                  QStringLiteral("AVISOS:\n"
                                 "LINHA 4: NSR 5 DEPOIS DO NSR 100: O ARQUIVO FOI MEXIDO OU "
                                 "JUNTADO\n"
                                 "O RELÓGIO FOI LIDO NA ORDEM DO ARQUIVO, NÃO NA DO NSR\n"
                                 "LINHA 2: TIPO DE REGISTRO DESCONHECIDO"));
        // The line asks for an inclusion, and that did happen at NSR 100, so it counts as applied
        // although he left later. Sorted by NSR, the exclusion at 5 would come before the
        // inclusion at 100 and he would wrongly remain in the roster.
        EXPECT_EQ(Row(window.ListTable(), 0)[2],
                  QStringLiteral("APLICADA EM 01/03/2026 08:00 (NSR 100)"));
        EXPECT_EQ(window.RosterCount()->text(),
                  QStringLiteral("NO RELÓGIO: 0    FORA DA LISTA: 0"));
        EXPECT_EQ(window.RosterTable()->rowCount(), 0);
        // In file order he comes and then leaves, which is consistent, so there is no history to
        // show.
        EXPECT_FALSE(window.History()->isVisibleTo(&window));
    });
}

TEST_F(ClockTest, AClockThatWritesItsNamesInUtf8SaysSoAndTheNamesMatchTheList) {
    // The list holds its accents as single bytes, \xC9 for É, while the file below spells the same
    // letter as the two bytes \xC3\x89. The names can only match once each side is decoded in its
    // own encoding.
    const std::string list = "1+1+I[012345678900[JOS\xC9 DA CONCEI\xC7\xC3O[0[1[1\r\n";
    SetList(list);
    TAfdWriter afd(TAfdLayout::al1510);
    afd.Header()
        .Change('I', "012345678900", "JOS\xC3\x89 DA CONCEI\xC3\x87\xC3\x83O", {2026, 3, 2, 9, 0})
        .Trailer();
    Check(Write(QStringLiteral("utf8.txt"), Bytes(afd.Text())), [](TAfdWindow& window) {
        EXPECT_EQ(window.Facts()->text(),
                  QStringLiteral("RELÓGIO (REP): 00004000000012345\n"
                                 "EMPREGADOR: EMPRESA EXEMPLO LTDA\n"
                                 "CNPJ: 12345678000195\n"
                                 "PERÍODO: 01/03/2026 A 31/03/2026\n"
                                 "LAYOUT: PORTARIA 1510 (PIS)\n"
                                 "NOMES EM UTF-8\n"
                                 "LINHAS: 3    EMPREGADOS (TIPO 5): 1    MARCAÇÕES (TIPO 3): 0    "
                                 "OUTROS REGISTROS: 0"));
        EXPECT_FALSE(window.Warnings()->isVisibleTo(&window));
        // No differing name is appended to the outcome, which shows that the decoded names
        // compared equal.
        EXPECT_EQ(Row(window.ListTable(), 0)[2],
                  QStringLiteral("APLICADA EM 02/03/2026 09:00 (NSR 1)"));
        EXPECT_EQ(Row(window.RosterTable(), 0),
                  (QStringList{QStringLiteral("JOSÉ DA CONCEIÇÃO"), QStringLiteral("012345678900"),
                               QStringLiteral("02/03/2026 09:00"),
                               QStringLiteral("02/03/2026 09:00"), QStringLiteral("SIM")}));
    });
    // Showing the clock's UTF-8 names must not re-encode the list: it keeps its single-byte
    // accents.
    EXPECT_EQ(ListBytes(), list);
}

// A source the system holds, as a slow or dead drive does: the reading waits until the test lets
// it go, heeding no cancel meanwhile, then reads the file.
class THeldSource {
public:
    // The lambda copies the shared future and the shared promise and does not capture this, so a
    // reading that outlives the command holds its own share of both. It can run only once per
    // source, since a promise accepts one value.
    formats::TPieceReader Reader() const {
        return [held = held_, ended = ended_](const QString& path, const auto& piece) {
            // Blocks before the first piece is delivered, so the reading has no chance to notice a
            // cancel.
            held.wait();
            formats::TPiecesRead read = formats::ReadFileInPieces(path, piece);
            // Set after the whole file has been read, so Ended() means that the reading finished
            // and not merely that it was let go.
            ended->set_value();
            return read;
        };
    }
    // May be called once; a second set_value on the same promise throws.
    void Release() { release_.set_value(); }
    [[nodiscard]] bool Ended() const {
        // Waiting for zero seconds only polls, so the test can ask while the reading is still
        // blocked.
        return end_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    void WaitForTheEnd() const { end_.wait(); }
    // No reading holds the source any more: its thread was let go.
    [[nodiscard]] bool LetGo() const { return ended_.use_count() == 1; }

private:
    // The order of these members matters: held_ is made from release_ and end_ from ended_, so
    // each must be declared after its source.
    std::promise<void> release_;
    std::shared_future<void> held_ = release_.get_future().share();
    // Shared with every copy of the reader. The count falls back to 1 when the last copy is
    // destroyed, which is how LetGo can tell.
    std::shared_ptr<std::promise<void>> ended_ = std::make_shared<std::promise<void>>();
    std::future<void> end_ = ended_->get_future();
};

// The file's first piece, held by the system: past half a second the progress bar shows, and its
// CANCELAR gives up at once, the read still held; no window opens, nothing is told, the list stays.
TEST_F(ClockTest, CancelarGivesUpAReadTheSystemHoldsAtOnce) {
    SetList(kList);
    const QString path = Write(QStringLiteral("afd.txt"), Bytes(OlderAfd()));
    THeldSource source;
    QStringList seen;
    modal.ThenCancelProgress([&seen](QProgressDialog& dialog) {
        seen << dialog.windowTitle() << dialog.labelText()
             << dialog.findChild<QPushButton*>()->text();
    });
    QElapsedTimer clock;
    // Started before the command, so that the time measured includes the wait before the progress
    // bar appears.
    clock.start();
    // Calls the command directly because the held reader has to be passed in, which the open
    // dialog offers no way to do.
    CommandOf<ui::TClockCommand>(*form).CheckFile(path, source.Reader());
    EXPECT_GE(clock.elapsed(), 500);
    EXPECT_TRUE(modal.AllAnswered());
    // Has to be asked before Release(). It proves that the command returned while the reading was
    // still blocked, without an upper time limit that a slow machine could break.
    EXPECT_FALSE(source.Ended());
    EXPECT_EQ(seen, (QStringList{QStringLiteral("MORVELA"),
                                 QStringLiteral("LENDO O AFD DO RELÓGIO: ") + path,
                                 QStringLiteral("CANCELAR")}));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(modal.Boxes().empty());
    EXPECT_EQ(ListBytes(), kList);
    // The abandoned reading still needs the file, so the test frees it and waits for its end
    // before finishing.
    source.Release();
    source.WaitForTheEnd();
    // The end is signalled from inside the reader, a moment before its copies are destroyed, so
    // the count may still be above 1 here. QTRY_VERIFY keeps checking while events run.
    QTRY_VERIFY(source.LetGo());
}

// Let go while the progress bar shows, the read goes on and the window shows the file.
TEST_F(ClockTest, ASlowReadShowsTheProgressBarThenTheWindow) {
    SetList(kList);
    const QString path = Write(QStringLiteral("afd.txt"), Bytes(OlderAfd()));
    THeldSource source;
    QString label;
    QString roster;
    modal
        .Then([&](QWidget* widget) {
            auto* dialog = qobject_cast<QProgressDialog*>(widget);
            ASSERT_NE(dialog, nullptr) << "no progress bar";
            label = dialog->labelText();
            // Released from within the progress bar's own callback, so the bar is certain to have
            // been shown before the file can be read. The window is the second queued answer and
            // so must come after it.
            source.Release();
        })
        .Then([&](QWidget* widget) {
            auto* window = qobject_cast<TAfdWindow*>(widget);
            ASSERT_NE(window, nullptr) << "no AFD window";
            roster = window->RosterCount()->text();
            window->reject();
        });
    CommandOf<ui::TClockCommand>(*form).CheckFile(path, source.Reader());
    EXPECT_TRUE(modal.AllAnswered());
    EXPECT_EQ(label, QStringLiteral("LENDO O AFD DO RELÓGIO: ") + path);
    EXPECT_EQ(roster, QStringLiteral("NO RELÓGIO: 3    FORA DA LISTA: 1"));
    EXPECT_TRUE(modal.Boxes().empty());
    EXPECT_EQ(ListBytes(), kList);
    // The window has already shown the file, but the reader sets its signal in its own time.
    // Waiting here keeps the source alive until that is done.
    source.WaitForTheEnd();
}

struct TBadAfd {
    const char* Name;
    QByteArray Bytes;
    QString Text; // followed by the path
};

TEST_F(ClockTest, WhatIsNoAfdGetsABoxAndTheListIsUntouched) {
    SetList(kList);
    // The binary sample gives its length, 10, because it contains a zero byte where a plain
    // literal would end. The list sample is the program's own format, which is text and yet no
    // AFD.
    const std::vector<TBadAfd> files = {
        {"empty.txt", QByteArray(), QStringLiteral("O ARQUIVO ESTÁ VAZIO: ")},
        {"list.txt", Bytes(kList), QStringLiteral("O ARQUIVO NÃO É UM AFD DO RELÓGIO: ")},
        {"binary.afd", QByteArray("PK\x03\x04\x00\xFF\r\n\x01\x02", 10),
         QStringLiteral("O ARQUIVO NÃO É UM AFD DO RELÓGIO: ")},
    };
    // The boxes seen accumulate over the loop, so raising the expected count by one per file
    // proves that each file brings exactly one box.
    std::size_t boxes = 0;
    for (const TBadAfd& file : files) {
        const QString path = Write(QString::fromLatin1(file.Name), file.Bytes);
        modal.ThenBox();
        CommandOf<ui::TClockCommand>(*form).CheckFile(path);
        ASSERT_EQ(modal.Boxes().size(), ++boxes) << file.Name;
        EXPECT_EQ(modal.Boxes().back().Text, file.Text + path);
    }
    // A file that is not there: the system's own words after the path.
    const QString missing = QDir::toNativeSeparators(dir_.filePath(QStringLiteral("missing.txt")));
    modal.ThenBox();
    CommandOf<ui::TClockCommand>(*form).CheckFile(missing);
    ASSERT_EQ(modal.Boxes().size(), ++boxes);
    // The path has native separators, as the box shows them, so the comparison also holds on
    // Windows.
    const QString prefix =
        QStringLiteral("NÃO FOI POSSÍVEL LER O ARQUIVO: ") + missing + QLatin1Char('\n');
    EXPECT_TRUE(modal.Boxes().back().Text.startsWith(prefix))
        << modal.Boxes().back().Text.toStdString();
    // The system's wording depends on platform and language, so the test only requires that some
    // text follows the prefix.
    EXPECT_GT(modal.Boxes().back().Text.size(), prefix.size());
    EXPECT_EQ(ListBytes(), kList);
}

} // namespace
} // namespace morvela::test
