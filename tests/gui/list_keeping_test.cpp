// A list that was never saved kept in the data folder and offered back at the next start: after
// a kill, a termination or a close; never after GRAVAR; set aside by NÃO; bad copies said.
#include "form_fixture.h"

#include "list_document.h"
#include "list_keeping.h"
#include "list_recovery.h"
#include "memo.h"
#include "push_button.h"
#include "recovery_copy.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <chrono>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

namespace morvela::test {
namespace {

using namespace std::chrono_literals;

// Two records with CRLF between them and none at the end. The Ã is the single byte C3, as in
// Windows-1252, so the tests compare bytes and not Unicode text.
const std::string kList = "1+1+I[012345678900[JO\xC3O[1[1[4321\r\n1+1+E[0";
// The date is the copy's modification time, LeaveCopy's default of 3 February 2026 14:05, and the
// 2 counts the lines of kList.
const QString kOffer = QStringLiteral(
    "HÁ UMA LISTA QUE NÃO FOI GRAVADA, DE 03/02/2026 14:05, COM 2 LINHAS. RECUPERAR?");

// A file that can't be opened gives a text no list holds, so a missing copy fails a comparison
// instead of passing for an empty one.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Each test gets a folder of its own, so a copy left by one is never offered in another. Answers
// to boxes are queued on `modal` before the step that opens them, because a modal box holds up the
// test until it is answered.
class ListKeepingTest : public FormTest {
protected:
    // A copy a run no longer running left, written at `when`.
    QString LeaveCopy(const QString& name, const std::string& bytes,
                      const QDateTime& when = QDateTime(QDate(2026, 2, 3), QTime(14, 5))) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        file.flush(); // or the bytes still buffered would set the time again at close
        EXPECT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
        return path;
    }
    // The short delay lets a test see a copy soon after a change. The offer has not finished when
    // this returns: call Started before relying on its outcome.
    platform::TListRecovery& Keep() {
        auto& recovery = ui::KeepUnsavedList(*form, *form->ListDocument, folder_.path());
        recovery.SetDelay(10ms);
        return recovery;
    }
    // Lets the start-up's offer run: every box it opens is answered by `modal`.
    void Started(platform::TListRecovery& recovery) { QTRY_VERIFY(recovery.IsStarted()); }
    std::string List() const { return form->ListDocument->Text(); }

    QTemporaryDir folder_;
};

TEST_F(ListKeepingTest, CopyFollowsTheListUntilGravarOrLimpar) {
    auto& recovery = Keep();
    Started(recovery);
    QSignalSpy upToDate(&recovery, &platform::TListRecovery::CopyUpToDate);
    Fill(QStringLiteral("ANA"), QStringLiteral("12345678900"), QStringLiteral("7"));
    Click(form->Button1);
    ASSERT_TRUE(upToDate.wait());
    // The copy is more than the list's bytes: RecoveryCopyBytes wraps them, and a bare list in a
    // copy's place is refused as damaged in BadCopiesAreSaidAndPutAside.
    EXPECT_EQ(Read(recovery.CopyPath()).toStdString(), RecoveryCopyBytes(List()));

    // GRAVAR opens a box, the save dialog and another box, in this order.
    modal.ThenBox().ThenSaveAs(QDir(folder_.path()).filePath(QStringLiteral("out.txt"))).ThenBox();
    Click(form->Button3);
    QTRY_VERIFY(!QFileInfo::exists(recovery.CopyPath()));

    // A new line after GRAVAR makes the list unsaved again, so the copy must come back before
    // LIMPAR can be seen to remove it.
    Fill(QStringLiteral("BIA"), QStringLiteral("12345678900"), QStringLiteral("8"));
    Click(form->Button1);
    QTRY_VERIFY(QFileInfo::exists(recovery.CopyPath()));
    Click(form->Button2);
    QTRY_VERIFY(!QFileInfo::exists(recovery.CopyPath()));
}

TEST_F(ListKeepingTest, SimPutsTheCopyInAsOneUnsavedStep) {
    const QString left =
        LeaveCopy(QStringLiteral("lista-20260203-140500-1.txt"), RecoveryCopyBytes(kList));
    modal.ThenBox(Qt::Key_Return);
    auto& recovery = Keep();
    Started(recovery);
    ASSERT_EQ(modal.Boxes().size(), 1U);
    EXPECT_EQ(modal.Boxes()[0].Text, kOffer);
    EXPECT_EQ(modal.Boxes()[0].Buttons,
              (QStringList{QStringLiteral("SIM"), QStringLiteral("NÃO")}));
    EXPECT_EQ(List(), kList);
    EXPECT_TRUE(form->ListDocument->IsModified());
    EXPECT_FALSE(QFileInfo::exists(left));
    // The old copy is gone, but the recovered list is still unsaved, so this run must already hold
    // it in its own copy; otherwise a crash now would lose it.
    EXPECT_EQ(Read(recovery.CopyPath()).toStdString(), RecoveryCopyBytes(kList));
    // Closing the box hands activation back to the form a little later; keys sent before that
    // could miss the list.
    QTRY_VERIFY(form->isActiveWindow());
    Click(form->Memo1);
    // One undo empties the list, which shows that both lines went in as a single step.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(List(), "");
}

TEST_F(ListKeepingTest, NaoPutsTheListAsideAndNeverOffersItAgain) {
    LeaveCopy(QStringLiteral("lista-20260203-140500-1.txt"), RecoveryCopyBytes(kList));
    modal.ThenBox(Qt::Key_Escape);
    auto& recovery = Keep();
    Started(recovery);
    EXPECT_EQ(List(), "");
    // The file set aside is named after the copy's time, without the "-1" of its old name, and
    // holds the plain list without the recovery wrapping, so it can be opened as a list.
    const QDir discarded(recovery.DiscardedFolder());
    EXPECT_EQ(discarded.entryList(QDir::Files),
              QStringList{QStringLiteral("lista-20260203-140500.txt")});
    EXPECT_EQ(Read(discarded.filePath(QStringLiteral("lista-20260203-140500.txt"))).toStdString(),
              kList);
    ui::OfferLeftCopies(form.get(), recovery, *form->ListDocument); // no box: nothing left
    EXPECT_EQ(modal.Boxes().size(), 1U);
}

// Offers run from the newest copy to the oldest, so days 2 and 1 are set aside last. They are also
// the two dropped: age decides, not the order of arrival, and days 3 to 12 stay.
TEST_F(ListKeepingTest, DiscardedFolderKeepsTheNewestTen) {
    for (int day = 1; day <= 12; ++day) {
        LeaveCopy(QStringLiteral("lista-old-%1.txt").arg(day), RecoveryCopyBytes(kList),
                  QDateTime(QDate(2026, 1, day), QTime(8, 0)));
        modal.ThenBox(Qt::Key_Escape);
    }
    auto& recovery = Keep();
    Started(recovery);
    ASSERT_EQ(modal.Boxes().size(), 12U);
    EXPECT_TRUE(modal.Boxes()[0].Text.contains(QStringLiteral("12/01/2026 08:00")));
    EXPECT_TRUE(modal.Boxes()[11].Text.contains(QStringLiteral("01/01/2026 08:00")));
    // The names begin with year, month and day, so sorting by name is sorting by time.
    QStringList kept = QDir(recovery.DiscardedFolder()).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(kept.size(), 10);
    EXPECT_EQ(kept.front(), QStringLiteral("lista-20260103-080000.txt"));
    EXPECT_EQ(kept.back(), QStringLiteral("lista-20260112-080000.txt"));
}

TEST_F(ListKeepingTest, CopyOfARunningProgramIsNotOffered) {
    // Another window of this process keeps its own list: its lock is held.
    TForm1 other;
    // Declared after `other`, whose document it refers to, so that it is destroyed first.
    platform::TListRecovery running(*other.ListDocument, folder_.path());
    ASSERT_TRUE(running.Start());
    // A whole, readable copy under the running list's own name: only the held lock keeps it from
    // being offered.
    LeaveCopy(QFileInfo(running.CopyPath()).fileName(), RecoveryCopyBytes(kList));
    auto& recovery = Keep();
    Started(recovery);
    EXPECT_TRUE(modal.Boxes().empty());
    EXPECT_TRUE(QFileInfo::exists(running.CopyPath()));
}

TEST_F(ListKeepingTest, BadCopiesAreSaidAndPutAside) {
    // The cases spoil this copy in turn: three bytes cut off its end, then a list with byte 81,
    // which Windows-1252 leaves undefined, then the list without its wrapping.
    const std::string whole = RecoveryCopyBytes(kList);
    const struct {
        std::string Bytes; // empty with Folder: a folder in the copy's place
        bool Folder;
        const char* Why;
    } cases[] = {
        {"", false, "O ARQUIVO ESTÁ VAZIO"},
        {whole.substr(0, whole.size() - 3), false, "O ARQUIVO ESTÁ INCOMPLETO"},
        {RecoveryCopyBytes("1+1+I[\x81"), false, "O ARQUIVO TEM UM BYTE QUE NÃO É TEXTO"},
        {kList, false, "O ARQUIVO ESTÁ DANIFICADO"},
        {"", true, "NO LUGAR DO ARQUIVO HÁ UMA PASTA"},
    };
    int minute = 0;
    for (const auto& [bytes, isFolder, why] : cases) {
        // The time takes the minute before it is raised and the name after, so the first case is
        // lista-bad-1 at 14:00 and the fifth lista-bad-5.
        const QDateTime when(QDate(2026, 2, 3), QTime(14, minute++));
        const QString name = QStringLiteral("lista-bad-%1.txt").arg(minute);
        if (isFolder) {
            ASSERT_TRUE(QDir(folder_.path()).mkdir(name));
        } else {
            LeaveCopy(name, bytes, when);
        }
        modal.ThenBox();
    }
    auto& recovery = Keep();
    Started(recovery);
    ASSERT_EQ(modal.Boxes().size(), std::size(cases));
    QStringList said;
    for (const TSeenBox& box : modal.Boxes()) {
        // Takes the reason alone: what follows the first ": " up to the next full stop, as in "O
        // ARQUIVO ESTÁ VAZIO".
        said << box.Text.section(QStringLiteral(": "), 1, 1).section(QLatin1Char('.'), 0, 0);
        EXPECT_TRUE(box.Text.contains(QStringLiteral("QUE NÃO PODE SER RECUPERADA: ")))
            << box.Text.toStdString();
        EXPECT_TRUE(box.Text.contains(QStringLiteral("\nELA FOI GUARDADA EM: ") +
                                      QDir::toNativeSeparators(recovery.DiscardedFolder())))
            << box.Text.toStdString();
    }
    // Looked up in any order, since the folder's time is not set and its place among the offers is
    // not fixed.
    for (const auto& c : cases) {
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.Why))) << c.Why;
    }
    EXPECT_EQ(List(), "");
    EXPECT_EQ(QDir(folder_.path()).entryList({QStringLiteral("lista-bad-*")}, QDir::AllEntries),
              QStringList());
}

TEST_F(ListKeepingTest, FolderThatCannotTakeCopiesIsSaidOnce) {
    // A plain file stands where the folder should be, so no folder can be made there and no copy
    // written.
    const QString notAFolder = folder_.filePath(QStringLiteral("recuperacao"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    modal.ThenBox();
    auto& recovery = ui::KeepUnsavedList(*form, *form->ListDocument, notAFolder);
    QTRY_VERIFY(modal.AllAnswered());
    ASSERT_EQ(modal.Boxes().size(), 1U);
    EXPECT_EQ(modal.Boxes()[0].Text,
              QStringLiteral("NÃO É POSSÍVEL GUARDAR UMA CÓPIA DA LISTA ENQUANTO ELA NÃO FOR "
                             "GRAVADA: GRAVE A LISTA PARA NÃO PERDÊ-LA.\nPASTA: ") +
                  QDir::toNativeSeparators(notAFolder));
    Fill(QStringLiteral("ANA"), QStringLiteral("12345678900"), QStringLiteral("7"));
    Click(form->Button1);
    // Forces another attempt, which fails like the first; the operator is not told again.
    recovery.WriteNow();
    EXPECT_EQ(modal.Boxes().size(), 1U);
}

// The program run in a process of its own and ended from outside, as a crash, a logoff or the
// close button end it; the next start offers what it had.
TEST_F(ListKeepingTest, ListOfAnEndedRunIsOfferedAtTheNextStart) {
#ifdef _WIN32
    // No "term" here: on Windows QProcess::terminate() posts WM_CLOSE to the program's windows
    // instead of sending a signal.
    const char* const modes[] = {"kill", "close"};
#else
    const char* const modes[] = {"kill", "term", "close"};
#endif
    // Each run's copy is moved out of the way of the next, which would offer it.
    const QString held = folder_.filePath(QStringLiteral("held"));
    ASSERT_TRUE(QDir().mkpath(held));
    for (const char* mode : modes) {
        SCOPED_TRACE(mode);
        QProcess child;
        // fromLatin1 turns each byte into the character of the same number, so C3 arrives as Ã and
        // the line break stays CRLF.
        child.start(
            QCoreApplication::applicationDirPath() + QStringLiteral("/keeping_child"),
            {folder_.path(), QString::fromLatin1(kList.c_str()), QString::fromLatin1(mode)});
        ASSERT_TRUE(child.waitForStarted());
        if (qstrcmp(mode, "close") != 0) {
            // A killed process can write nothing more, so its copy must be on the drive first.
            // SIGTERM can be handled, so that run need only be ready. In "close" mode the test
            // sends nothing and waits for the child to end by itself.
            const QByteArray awaited = qstrcmp(mode, "term") == 0 ? "ready" : "copied";
            QByteArray said;
            // The word may arrive in pieces, so the output is gathered until it is whole, or until
            // 20 seconds pass with nothing new.
            while (!said.contains(awaited) && child.waitForReadyRead(20000)) {
                said += child.readAllStandardOutput();
            }
            ASSERT_TRUE(said.contains(awaited)) << said.toStdString();
            if (qstrcmp(mode, "kill") == 0) {
                child.kill(); // SIGKILL, or TerminateProcess
            } else {
                child.terminate(); // SIGTERM
            }
        }
        ASSERT_TRUE(child.waitForFinished(20000));
        for (const QString& name : QDir(folder_.path()).entryList({QStringLiteral("lista-*")})) {
            ASSERT_TRUE(QDir().rename(folder_.filePath(name), QDir(held).filePath(name)));
        }
    }
    for (const QString& name : QDir(held).entryList({QStringLiteral("lista-*")})) {
        ASSERT_TRUE(QDir().rename(QDir(held).filePath(name), folder_.filePath(name)));
    }
    for (std::size_t i = 0; i < std::size(modes); ++i) {
        modal.ThenBox();
    }
    auto& recovery = Keep();
    Started(recovery);
    ASSERT_EQ(modal.Boxes().size(), std::size(modes));
    // Each recovered copy is added below the one before, with a line break between them and none
    // at the end: three modes give six lines. The copies are equal, so their order does not show.
    std::string expected;
    for (std::size_t i = 0; i < std::size(modes); ++i) {
        expected += kList + (i + 1 < std::size(modes) ? "\r\n" : "");
    }
    EXPECT_EQ(List(), expected);
}

#ifdef _WIN32
// Windows asks each program whether the session may end before a logoff or a shutdown; the copy
// is on the drive before the program answers.
TEST_F(ListKeepingTest, LogoffKeepsTheList) {
    auto& recovery = ui::KeepUnsavedList(*form, *form->ListDocument, folder_.path());
    // With an hour's delay the timer cannot write the copy during the test, so the one found at
    // the end comes from the session message.
    recovery.SetDelay(1h);
    QTRY_VERIFY(recovery.IsStarted());
    form->ListDocument->Replace(kList);
    ASSERT_FALSE(QFileInfo::exists(recovery.CopyPath()));
    // SendMessageW returns only once the window has handled the message, so the copy can be read
    // at once, without waiting.
    SendMessageW(reinterpret_cast<HWND>(form->winId()), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    EXPECT_EQ(Read(recovery.CopyPath()).toStdString(), RecoveryCopyBytes(kList));
}
#endif

} // namespace
} // namespace morvela::test
