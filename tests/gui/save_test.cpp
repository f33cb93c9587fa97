// GRAVAR: the instruction, the save dialog, the file's bytes, and what the operator is told.
#include "form_fixture.h"

#include "application.h"
#include "edit.h"
#include "list_document.h"
#include "list_file.h"
#include "memo.h"
#include "message_box.h"
#include "push_button.h"
#include "radio_group.h"
#include "save_dialog.h"

#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace morvela::test {
namespace {

// The instructions and messages are typed again here on purpose, as the operator reads them: a
// change to the program's own texts must show up as a failing test.
const QString kPrismaInstruction =
    QStringLiteral("ATENÇÃO:\n\nHENRY PRISMA: Criar pasta \"prisma\" dentro do PEN DRIVE e gravar "
                   "o arquivo dentro.");
const QString kSuperFacilInstruction = QStringLiteral(
    "ATENÇÃO:\n\nHENRY PRISMA SUPER FACIL: Gravar o arquivo dentro da RAIZ do PEN DRIVE");
const QString kSaved = QStringLiteral("ARQUIVO SALVO COM SUCESSO EM: ");
// The system's own words for a missing folder (the Windows tests run under Wine).
#ifdef Q_OS_WIN
const QString kMissingFolderDescription = QStringLiteral("Path not found");
#else
const QString kMissingFolderDescription = QStringLiteral("No such file or directory");
#endif
// The dialog shows file types by their labels alone.
const QString kPrismaType = QStringLiteral("PRISMA");
const QString kAllType = QStringLiteral("TODOS");

class SaveTest : public FormTest {
protected:
    // As the operator types it, with the system's separators.
    [[nodiscard]] QString PathOf(const QString& name) const {
        return QDir::toNativeSeparators(dir_.filePath(name));
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    // One GRAVAR that saves as `path` with `fileType` chosen in the dialog.
    void Save(const QString& path, int fileType = -1) {
        modal.ThenBox().ThenSaveAs(path, fileType).ThenBox();
        Click(form->Button3);
    }

    QTemporaryDir dir_;
};

TEST_F(SaveTest, SavesTheListAsExactBytesAndSaysWhere) {
    Fill(QStringLiteral("conceição ana"), QStringLiteral("12345678901"), QStringLiteral("4321"));
    Click(form->CheckBox1);
    Click(form->Button1);
    Fill(QStringLiteral("CONCEIÇÃO ANA"), QStringLiteral("12345678901"), QStringLiteral("4321"));
    Click(form->RadioGroup1->Item(1));
    Click(form->Button1);
    const std::string before = ListBytes();

    const QString path = PathOf(QStringLiteral("prisma_colaborador.txt"));
    Save(path);

    const QByteArray expected("1+1+I[012345678901[CONCEI\xC7\xC3O ANA[1[1[4321\r\n"
                              "1+1+A[012345678901[CONCEI\xC7\xC3O ANA[0[1[4321\r\n");
    EXPECT_EQ(Read(path), expected);
    EXPECT_EQ(QFileInfo(path).size(), 86); // the two records of the worked example, as documented

    ASSERT_EQ(modal.Boxes().size(), 2U);
    EXPECT_EQ(modal.Boxes()[0].Text, kPrismaInstruction);
    EXPECT_EQ(modal.Boxes()[0].Icon, platform::TMessageIcon::miNone);
    EXPECT_EQ(modal.Boxes()[1].Text, kSaved + path);
    EXPECT_EQ(modal.Boxes()[1].Title, QStringLiteral("MORVELA"));
    ASSERT_EQ(modal.Dialogs().size(), 1U);
    EXPECT_EQ(modal.Dialogs()[0].first, QStringLiteral("prisma_colaborador.txt"));
    EXPECT_EQ(modal.Dialogs()[0].second, kPrismaType);

    EXPECT_EQ(ListBytes(), before) << "saving changes nothing in the list";
    EXPECT_EQ(Focus(), form->Button3);
    EXPECT_EQ(form->SaveDialog1->FileName(), path);
}

#ifndef Q_OS_WIN
// Qt's own dialog would keep its last folder and history in Qt's settings file, which any Qt
// program reads; the program keeps no settings. Other Qt programs may write that file meanwhile,
// so the test looks for the folder it saved in. (On Windows the program shows the system's
// dialog, and the operator's road compares the registry.)
TEST_F(SaveTest, TheDialogKeepsNoFolderInQtsSettingsFile) {
    const QString settings =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
        QStringLiteral("/QtProject.conf");
    // The operator browses to the folder, then cancels.
    modal.ThenBox().Then([this](QWidget* widget) {
        auto* dialog = qobject_cast<QFileDialog*>(widget);
        ASSERT_NE(dialog, nullptr);
        dialog->setDirectory(dir_.path());
        dialog->reject();
    });
    Click(form->Button3);
    EXPECT_FALSE(Read(settings).contains(QUrl::fromLocalFile(dir_.path()).toEncoded()));
}
#endif

TEST_F(SaveTest, LineBreaksPastedIntoTheFieldsNeverSplitARecordInTheFile) {
    Click(form->Edit2);
    QGuiApplication::clipboard()->setText(QStringLiteral("12345678901\n"));
    Key(Qt::Key_V, Qt::ControlModifier);
    Click(form->Edit1);
    QGuiApplication::clipboard()->setText(QStringLiteral("Joao Silva\n"));
    Key(Qt::Key_V, Qt::ControlModifier);
    Click(form->Edit3);
    QGuiApplication::clipboard()->setText(QStringLiteral("4321\r\n"));
    Key(Qt::Key_V, Qt::ControlModifier);
    Click(form->Button1);

    const QString path = PathOf(QStringLiteral("prisma_colaborador.txt"));
    Save(path);
    EXPECT_EQ(Read(path), QByteArray("1+1+I[012345678901[JOAO SILVA[0[1[4321\r\n"));
}

TEST_F(SaveTest, FileTypeFollowsTheLastConfirmedDialogNeverTheClock) {
    Click(form->RadioGroup2->Item(1));
    Save(PathOf(QStringLiteral("a")), 2); // TODOS
    // A cancelled dialog changes nothing, and says nothing.
    modal.ThenBox().ThenSaveAs(QString(), 1);
    Click(form->Button3);
    Save(PathOf(QStringLiteral("b")));

    ASSERT_EQ(modal.Dialogs().size(), 3U);
    EXPECT_EQ(modal.Dialogs()[0],
              std::make_pair(QStringLiteral("rep_colaborador.txt"), kPrismaType));
    EXPECT_EQ(modal.Dialogs()[1], std::make_pair(QStringLiteral("rep_colaborador.txt"), kAllType));
    EXPECT_EQ(modal.Dialogs()[2], std::make_pair(QStringLiteral("rep_colaborador.txt"), kAllType));
    ASSERT_EQ(modal.Boxes().size(), 5U) << "instruction, saved, instruction, instruction, saved";
    EXPECT_EQ(modal.Boxes()[0].Text, kSuperFacilInstruction);
    EXPECT_EQ(modal.Boxes()[2].Text, kSuperFacilInstruction);
    EXPECT_EQ(modal.Boxes()[3].Text, kSuperFacilInstruction);
    EXPECT_EQ(modal.Boxes()[4].Text, kSaved + PathOf(QStringLiteral("b")));
    EXPECT_EQ(form->SaveDialog1->FileTypeIndex(), 2);
}

TEST_F(SaveTest, CancelWritesNothingAndSaysNothing) {
    modal.ThenBox().ThenSaveAs(QString());
    Click(form->Button3);
    EXPECT_EQ(modal.Boxes().size(), 1U);
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
    EXPECT_EQ(form->SaveDialog1->FileName(), QStringLiteral("prisma_colaborador.txt"));
    EXPECT_EQ(Focus(), form->Button3);
}

TEST_F(SaveTest, EmptyListGivesAnEmptyFileAndANameKeepsNoAddedExtension) {
    const QString path = PathOf(QStringLiteral("lista"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("longer old content");
    old.close();
    Save(path);
    EXPECT_EQ(Read(path), QByteArray());
    EXPECT_FALSE(QFile::exists(path + QStringLiteral(".txt")));
    ASSERT_EQ(modal.Boxes().size(), 2U);
    EXPECT_EQ(modal.Boxes()[1].Text, kSaved + path);
}

TEST_F(SaveTest, FailedSaveShowsTheErrorBoxAndChangesNothing) {
    Fill(QStringLiteral("ANA"), QStringLiteral("1"), QStringLiteral("2"));
    Click(form->Button1);
    Fill(QStringLiteral("BIA"), QStringLiteral("3"), QString());
    const std::string before = ListBytes();
    const QString path = PathOf(QStringLiteral("missing/x.txt"));

    Save(path, 2);

    ASSERT_EQ(modal.Boxes().size(), 2U);
    const TSeenBox& error = modal.Boxes()[1];
    EXPECT_EQ(error.Title, QStringLiteral("MORVELA"));
    EXPECT_EQ(error.Icon, platform::TMessageIcon::miError);
    EXPECT_EQ(error.Text, QStringLiteral("Cannot create file \"") + path + QStringLiteral("\". ") +
                              kMissingFolderDescription + QLatin1Char('.'));
    EXPECT_EQ(error.Buttons, QStringList{QStringLiteral("OK")});
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(ListBytes(), before);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("BIA"));
    EXPECT_EQ(Focus(), form->Button3);
    EXPECT_EQ(form->SaveDialog1->FileTypeIndex(), 2) << "the confirmed file type is kept";

    // The program goes on: the same list saves on the next try.
    Save(PathOf(QStringLiteral("ok.txt")));
    EXPECT_EQ(Read(PathOf(QStringLiteral("ok.txt"))), QByteArray::fromStdString(before));
}

// A list of some 100,000 bytes, and a drive that takes ten of them a millisecond: its save takes
// ten seconds, and waits for nothing else.
std::string LongList() {
    std::string list;
    for (int line = 0; line < 2500; ++line) {
        list += "1+1+I[012345678901[JOANA EXEMPLO[1[1[4321\r\n";
    }
    return list;
}
std::ptrdiff_t SlowWrite(TFileHandle file, std::string_view bytes) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return SystemWrite(file, bytes.substr(0, 10));
}

TEST_F(SaveTest, CancelarWhileTheFileIsWrittenKeepsTheOldFileAndSaysNothing) {
    const QString path = PathOf(QStringLiteral("prisma_colaborador.txt"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old list\r\n");
    old.close();
    form->ListDocument->Replace(LongList());
    form->ListDocument->SetSaveWrite({SlowWrite, std::chrono::milliseconds(0)});

    QStringList seen;
    QStringList beside;
    modal.ThenBox().ThenSaveAs(path).ThenCancelProgress([&](QProgressDialog& dialog) {
        auto* cancel = dialog.findChild<QPushButton*>();
        seen << dialog.windowTitle() << dialog.labelText() << cancel->text()
             << (cancel->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"));
        beside = QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    });
    Click(form->Button3);

    EXPECT_EQ(seen,
              (QStringList{QStringLiteral("MORVELA"), QStringLiteral("GRAVANDO O ARQUIVO: ") + path,
                           QStringLiteral("CANCELAR"), QStringLiteral("enabled")}));
    ASSERT_EQ(beside.size(), 2) << "the new file is being written beside the old one";
    EXPECT_TRUE(beside[0].startsWith(QStringLiteral(".~morvela-")));
    EXPECT_EQ(Read(path), QByteArray("old list\r\n"));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("prisma_colaborador.txt")});
    EXPECT_EQ(modal.Boxes().size(), 1U) << "the instruction, and nothing after";
    EXPECT_TRUE(form->ListDocument->IsModified());
    EXPECT_EQ(ListBytes(), LongList());
    EXPECT_EQ(Focus(), form->Button3);

    // Not given up, the slow save ends as any other: the file, what the operator is told, saved.
    // The write waits for the bar to be seen, so that the box after it is never taken for it.
    const auto barSeen = std::make_shared<std::atomic<bool>>(false);
    form->ListDocument->SetSaveWrite({[barSeen](TFileHandle file, std::string_view bytes) {
                                          while (!barSeen->load()) {
                                              std::this_thread::sleep_for(
                                                  std::chrono::milliseconds(1));
                                          }
                                          return SystemWrite(file, bytes.substr(0, 20000));
                                      },
                                      std::chrono::milliseconds(0)});
    modal.ThenBox()
        .ThenSaveAs(path)
        .Then([barSeen](QWidget* widget) {
            EXPECT_NE(qobject_cast<QProgressDialog*>(widget), nullptr);
            barSeen->store(true);
        })
        .ThenBox();
    Click(form->Button3);
    EXPECT_TRUE(modal.AllAnswered());
    EXPECT_EQ(Read(path), QByteArray::fromStdString(LongList()));
    ASSERT_EQ(modal.Boxes().size(), 3U);
    EXPECT_EQ(modal.Boxes()[2].Text, kSaved + path);
    EXPECT_FALSE(form->ListDocument->IsModified());
}

// A drive that fails: the write's own message in the error box, as when the file cannot be
// created, whether the progress bar was up or not; the old file stays and the list is unsaved.
TEST_F(SaveTest, AFailingWriteShowsItsErrorAndKeepsTheOldFile) {
    form->ListDocument->Replace(LongList());
    const QString path = PathOf(QStringLiteral("lista.txt"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old list\r\n");
    old.close();
    for (const bool barShown : {false, true}) {
        SCOPED_TRACE(barShown);
        const auto seen = std::make_shared<std::atomic<bool>>(false);
        form->ListDocument->SetSaveWrite(
            {[barShown, seen](TFileHandle, std::string_view) -> std::ptrdiff_t {
                 while (barShown && !seen->load()) {
                     std::this_thread::sleep_for(std::chrono::milliseconds(1));
                 }
                 return -1;
             },
             barShown ? std::chrono::milliseconds(0) : std::chrono::hours(1)});
        modal.ThenBox().ThenSaveAs(path);
        if (barShown) {
            modal.Then([seen](QWidget* widget) {
                EXPECT_NE(qobject_cast<QProgressDialog*>(widget), nullptr);
                seen->store(true);
            });
        }
        modal.ThenBox();
        const std::size_t before = modal.Boxes().size();
        Click(form->Button3);

        EXPECT_TRUE(modal.AllAnswered());
        ASSERT_EQ(modal.Boxes().size(), before + 2);
        const TSeenBox& error = modal.Boxes().back();
        EXPECT_EQ(error.Title, QStringLiteral("MORVELA"));
        EXPECT_EQ(error.Icon, platform::TMessageIcon::miError);
        EXPECT_EQ(error.Text, QStringLiteral("Stream write error."));
        EXPECT_EQ(Read(path), QByteArray("old list\r\n"));
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("lista.txt")});
        EXPECT_TRUE(form->ListDocument->IsModified());
        EXPECT_EQ(Focus(), form->Button3);
    }
    EXPECT_EQ(ListBytes(), LongList());
}

TEST(ErrorBoxText, AddsAFullStopAfterCharactersAboveIt) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Stream write error"), QStringLiteral("Stream write error.")},
        {QStringLiteral("ends in 7"), QStringLiteral("ends in 7.")},
        {QStringLiteral("what?"), QStringLiteral("what?.")},
        {QStringLiteral("note:"), QStringLiteral("note:.")},
        {QStringLiteral("não"), QStringLiteral("não.")},
        {QStringLiteral("done."), QStringLiteral("done.")},
        {QStringLiteral("blank "), QStringLiteral("blank ")},
        {QStringLiteral("wow!"), QStringLiteral("wow!")},
        {QStringLiteral("(x)"), QStringLiteral("(x)")},
        {QStringLiteral("a-"), QStringLiteral("a-")},
        {QStringLiteral("a/"), QStringLiteral("a/.")},
        {QString(), QString()},
    };
    for (const auto& [message, shown] : cases) {
        EXPECT_EQ(platform::ErrorBoxText(message), shown) << message.toStdString();
    }
}

TEST(Guarded, AnEscapingErrorEndsTheHandlerInTheErrorBoxAndTheProgramGoesOn) {
    TModalDriver modal;
    modal.ThenBox();
    std::vector<std::string> steps;
    platform::Guarded(nullptr, [&] {
        steps.emplace_back("write");
        throw std::runtime_error("Stream write error");
    });
    // The next handler runs as usual and shows nothing.
    platform::Guarded(nullptr, [&] { steps.emplace_back("next"); });
    EXPECT_EQ(steps, (std::vector<std::string>{"write", "next"}));
    EXPECT_TRUE(modal.AllAnswered());
    ASSERT_EQ(modal.Boxes().size(), 1U);
    EXPECT_EQ(modal.Boxes()[0].Text, QStringLiteral("Stream write error."));
    EXPECT_EQ(modal.Boxes()[0].Icon, platform::TMessageIcon::miError);
    EXPECT_EQ(modal.Boxes()[0].Title, QStringLiteral("MORVELA"));
}

// What the error box showed of a long text, and whether it stayed inside.
struct TShownText {
    QString Text;          // without the breaks the box may add
    bool InBox = false;    // the text's area within the box
    bool OnScreen = false; // and within the screen
    bool BoxOnScreen = false;
    qreal WidestLine = 0; // as the text is laid out in its area
    int AreaWidth = 0;
    int LinesHeight = 0;
    int AreaHeight = 0;
};

TShownText ShownText(const platform::TMessageBox& box) {
    TShownText shown;
    const QLabel& label = box.ShownText();
    const QRect area = label.contentsRect();
    shown.Text = label.text().remove(QChar(0x200B));
    shown.InBox = label.isVisible() && box.rect().contains(label.geometry());
    const QRect screen = box.screen()->availableGeometry();
    shown.OnScreen = screen.contains(QRect(label.mapToGlobal(QPoint()), label.size()));
    shown.BoxOnScreen = screen.contains(box.geometry());
    QTextLayout layout(label.text(), label.font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(area.width());
        shown.WidestLine = std::max(shown.WidestLine, line.naturalTextWidth());
        shown.LinesHeight += qRound(line.height());
    }
    layout.endLayout();
    shown.AreaWidth = area.width();
    shown.AreaHeight = area.height();
    return shown;
}

// A path longer than the box is wide (deep folders of long names on a pen drive) wraps within the
// box, where its names are too long for a line anywhere in them, and is shown whole.
TEST(ErrorBox, PathWiderThanTheBoxWrapsWithinItAndIsShownWhole) {
    QString deep = QStringLiteral("/media/operador/PEN DRIVE");
    for (int folder = 0; deep.size() < 4400; ++folder) {
        deep += QLatin1Char('/') + QString(199, QLatin1Char(static_cast<char>('a' + folder % 26))) +
                QLatin1Char('1');
    }
    const QString cases[] = {
        deep + QStringLiteral("/prisma_colaborador.txt"),
        QStringLiteral("/") + QString(255, QLatin1Char('X')) + QStringLiteral(".txt"),
        // Short names: the box wraps between them, as it always did.
        QStringLiteral("/media/PEN DRIVE") + QStringLiteral("/pasta-2026").repeated(80),
    };
    for (const QString& path : cases) {
        SCOPED_TRACE(path.size());
        const QString message = QStringLiteral("Cannot create file \"") + path +
                                QStringLiteral("\". ") + kMissingFolderDescription;
        TModalDriver modal;
        TShownText shown;
        QString boxText;
        modal.Then([&](QWidget* widget) {
            auto* box = qobject_cast<platform::TMessageBox*>(widget);
            ASSERT_NE(box, nullptr);
            boxText = box->Text();
            shown = ShownText(*box);
            box->close();
        });
        platform::ShowErrorBox(nullptr, message);

        EXPECT_EQ(boxText, message + QLatin1Char('.'));
        EXPECT_EQ(shown.Text, boxText);
        EXPECT_TRUE(shown.InBox);
        EXPECT_TRUE(shown.OnScreen);
        EXPECT_TRUE(shown.BoxOnScreen);
        EXPECT_LE(shown.WidestLine, shown.AreaWidth);
        EXPECT_LE(shown.LinesHeight, shown.AreaHeight);
    }
}

} // namespace
} // namespace morvela::test
