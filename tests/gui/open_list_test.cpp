// Abrir lista (Ctrl+O) and files dropped on the window: a saved list comes back byte for byte,
// as one step of the list's undo, and a dropped file's address never becomes text.
#include "form_fixture.h"

#include "clock_command.h"
#include "edit.h"
#include "list_commands.h"
#include "list_document.h"
#include "list_file.h"
#include "memo.h"
#include "message_box.h"
#include "push_button.h"
#include "text.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

namespace morvela::test {
namespace {

// Typed again on purpose, as the operator reads them.
const QString kReplaceQuestion = QStringLiteral("SUBSTITUIR A LISTA ATUAL?");
const QByteArray kSavedList("1+1+I[012345678900[JO\xC3O[1[1[4321\r\n"
                            "1+1+A[052998224725[CONCEI\xC7\xC3O[0[1[7\r\n");

class OpenListTest : public FileFormTest {
protected:
    // Ctrl+O from the list, the file chosen in the dialog, then the answers `then` queues.
    void Open(const QString& path, const std::function<void(TModalDriver&)>& then = {}) {
        modal.ThenSaveAs(path);
        if (then) {
            then(modal);
        }
        form->Memo1->setFocus();
        Key(Qt::Key_O, Qt::ControlModifier);
    }
    // As a drag from another program arrives: it enters the control, then drops on it.
    void Drop(QWidget* target, QMimeData* mime) {
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton,
                              Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        QCoreApplication::processEvents(); // the dropped file opens once the drop is over
        delete mime;
        // As after a key: the operator's next action waits for the window, once a box is gone.
        EXPECT_TRUE(QTest::qWaitFor([this] { return form->isActiveWindow(); }, 2000));
    }
    static QMimeData* FileMime(const QString& path) {
        auto* mime = new QMimeData;
        mime->setUrls({QUrl::fromLocalFile(path)});
        mime->setText(QUrl::fromLocalFile(path).toString());
        return mime;
    }
    void SetList(const std::string& bytes) { form->ListDocument->Store().InsertAtEnd(bytes); }
};

TEST_F(OpenListTest, OpensASavedListThatSavesAgainAsTheSameBytes) {
    const QString path = Write(QStringLiteral("prisma_colaborador.txt"), kSavedList);
    Open(path);
    EXPECT_EQ(ListBytes(), kSavedList.toStdString());
    EXPECT_TRUE(modal.Boxes().empty()); // an empty list is replaced without a question

    const QString again = dir_.filePath(QStringLiteral("again.txt"));
    SaveListFile(formats::ToFileSystemPath(again), ListBytes());
    QFile file(again);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), kSavedList);
}

TEST_F(OpenListTest, TakesLfAndCrLineEndsAsCrLf) {
    Open(Write(QStringLiteral("a.txt"), QByteArray("1+1+I[1[A[0[1[1\n1+1+I[2[B[0[1[2\r1+1+I[3")));
    EXPECT_EQ(ListBytes(), "1+1+I[1[A[0[1[1\r\n1+1+I[2[B[0[1[2\r\n1+1+I[3");
}

TEST_F(OpenListTest, AsksBeforeReplacingAListAndKeepsItOnNao) {
    SetList("OLD\r\n");
    const QString path = Write(QStringLiteral("a.txt"), kSavedList);
    modal.ThenSaveAs(path).ThenBox(Qt::Key_Escape);
    form->Memo1->setFocus();
    Key(Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(modal.Boxes().size(), 1U);
    EXPECT_EQ(modal.Boxes()[0].Text, kReplaceQuestion);
    EXPECT_EQ(modal.Boxes()[0].Title, QStringLiteral("MORVELA"));
    EXPECT_EQ(modal.Boxes()[0].Buttons,
              (QStringList{QStringLiteral("SIM"), QStringLiteral("NÃO")}));
    EXPECT_EQ(ListBytes(), "OLD\r\n");
}

TEST_F(OpenListTest, ReplacesTheListAsOneStepThatUndoTakesBack) {
    SetList("OLD\r\n");
    const QString path = Write(QStringLiteral("a.txt"), kSavedList);
    modal.ThenSaveAs(path).ThenBox(Qt::Key_Return);
    form->Edit1->setFocus(); // the shortcut works anywhere in the window
    Key(Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(ListBytes(), kSavedList.toStdString());
    form->Memo1->setFocus();
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ListBytes(), "OLD\r\n");
}

// A list a text editor saved again as UTF-8 (here with its byte-order mark): on SIM it opens
// decoded and saves as Windows-1252; on NÃO nothing opens. Letters whose second UTF-8 byte is
// one that Windows-1252 leaves undefined ("Á" is C3 81) are letters, not bytes that are no text.
TEST_F(OpenListTest, AUtf8ListOpensConvertedOnSimAndSavesAsWindows1252) {
    const QString kQuestion =
        QStringLiteral("O ARQUIVO ESTÁ EM UTF-8. ABRIR CONVERTENDO PARA WINDOWS-1252?");
    const QString path = Write(QStringLiteral("utf8.txt"),
                               QByteArray("\xEF\xBB\xBF"
                                          "1+1+I[012345678900[D\xC3\x89"
                                          "BORA[1[1[4321\r\n"
                                          "1+1+A[052998224725[\xC3\x81LVARO[0[1[\xE2\x82\xAC"
                                          "7\r\n"));
    Open(path, [](TModalDriver& answers) { answers.ThenBox(Qt::Key_Escape); });
    ASSERT_EQ(modal.Boxes().size(), 1U);
    EXPECT_EQ(modal.Boxes()[0].Text, kQuestion);
    EXPECT_EQ(modal.Boxes()[0].Buttons,
              (QStringList{QStringLiteral("SIM"), QStringLiteral("NÃO")}));
    EXPECT_EQ(ListBytes(), "") << "NÃO opens nothing";

    Open(path, [](TModalDriver& answers) { answers.ThenBox(Qt::Key_Return); });
    ASSERT_EQ(modal.Boxes().size(), 2U);
    EXPECT_EQ(modal.Boxes()[1].Text, kQuestion);
    const std::string cp1252 = "1+1+I[012345678900[D\xC9"
                               "BORA[1[1[4321\r\n"
                               "1+1+A[052998224725[\xC1LVARO[0[1[\x80"
                               "7\r\n";
    EXPECT_EQ(ListBytes(), cp1252);
    const QString saved = dir_.filePath(QStringLiteral("saved.txt"));
    modal.ThenBox().ThenSaveAs(QDir::toNativeSeparators(saved)).ThenBox();
    Click(form->Button3);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), cp1252);
}

// Characters Windows-1252 has no byte for are named with their lines, each once, and nothing
// opens when one of them has no nearest letter ("Ł" has none); a Windows-1252 list with accents
// is not UTF-8 and opens without a question.
TEST_F(OpenListTest, AUtf8ListWithCharactersWithoutAByteOpensNothingAndNamesThem) {
    SetList("OLD\r\n");
    Open(
        Write(QStringLiteral("utf8.txt"), QByteArray("1+1+I[012345678900[LUKA \xC4\x86OR\xC4\x86"
                                                     "E[1[1[1\r\n"
                                                     "1+1+I[012000000020[ANA[1[1[2\r\n"
                                                     "1+1+I[012000000080[\xC5\x81UKASZ[1[1[3\r\n")),
        [](TModalDriver& answers) { answers.ThenBox(Qt::Key_Return).ThenBox(); });
    ASSERT_EQ(modal.Boxes().size(), 2U);
    EXPECT_EQ(modal.Boxes()[1].Text,
              QStringLiteral("ESTES CARACTERES NÃO EXISTEM EM WINDOWS-1252, O CÓDIGO DO RELÓGIO: "
                             "NADA FOI ABERTO.\nLINHA 1: \"Ć\"\nLINHA 3: \"Ł\""));
    EXPECT_EQ(ListBytes(), "OLD\r\n");

    Open(Write(QStringLiteral("cp1252.txt"), kSavedList),
         [](TModalDriver& answers) { answers.ThenBox(Qt::Key_Return); });
    ASSERT_EQ(modal.Boxes().size(), 3U);
    EXPECT_EQ(modal.Boxes()[2].Text, kReplaceQuestion) << "no question of UTF-8";
    EXPECT_EQ(ListBytes(), kSavedList.toStdString());
}

// When every character without a byte is a letter with marks, the lines are named and SIM opens
// the list with the nearest letters, one step of the undo; NÃO opens nothing.
TEST_F(OpenListTest, AUtf8ListOfLettersWithMarksOpensWithTheNearestLettersOnSim) {
    const QString kQuestion =
        QStringLiteral("ESTES CARACTERES NÃO EXISTEM EM WINDOWS-1252, O CÓDIGO DO RELÓGIO:\n"
                       "LINHA 1: \"Ć\"\nLINHA 3: \"Ș\" \"ǘ\"\n"
                       "ABRIR COM A LETRA MAIS PRÓXIMA NO LUGAR DE CADA UM (\"Ć\" COMO \"C\")?");
    const QString path =
        Write(QStringLiteral("utf8.txt"), QByteArray("1+1+I[012345678900[LUKA \xC4\x86OR\xC4\x86"
                                                     "E[1[1[1\r\n"
                                                     "1+1+I[012000000020[JOS\xC3\x89[1[1[2\r\n"
                                                     "1+1+I[012000000080[\xC8\x98TEFAN[1[1[\xC7\x98"
                                                     "3\r\n"));
    SetList("OLD\r\n");
    Open(path,
         [](TModalDriver& answers) { answers.ThenBox(Qt::Key_Return).ThenBox(Qt::Key_Escape); });
    ASSERT_EQ(modal.Boxes().size(), 2U);
    EXPECT_EQ(modal.Boxes()[1].Text, kQuestion);
    EXPECT_EQ(modal.Boxes()[1].Buttons,
              (QStringList{QStringLiteral("SIM"), QStringLiteral("NÃO")}));
    EXPECT_EQ(ListBytes(), "OLD\r\n") << "NÃO opens nothing";

    Open(path, [](TModalDriver& answers) {
        answers.ThenBox(Qt::Key_Return).ThenBox(Qt::Key_Return).ThenBox(Qt::Key_Return);
    });
    ASSERT_EQ(modal.Boxes().size(), 5U);
    EXPECT_EQ(modal.Boxes()[3].Text, kQuestion);
    EXPECT_EQ(modal.Boxes()[4].Text, kReplaceQuestion);
    EXPECT_EQ(ListBytes(), "1+1+I[012345678900[LUKA CORCE[1[1[1\r\n"
                           "1+1+I[012000000020[JOS\xC9[1[1[2\r\n"
                           "1+1+I[012000000080[STEFAN[1[1[\xFC"
                           "3\r\n");
    form->Memo1->setFocus();
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ListBytes(), "OLD\r\n");
}

TEST_F(OpenListTest, AByteThatIsNoCharacterOpensNothingAndNamesItsLine) {
    for (const char byte : {'\0', '\x81', '\x8D', '\x8F', '\x90', '\x9D'}) {
        SetList("OLD\r\n");
        QByteArray bytes("1+1+I[1[A[0[1[1\r\n1+1+I[2[B");
        bytes += byte;
        bytes += "[0[1[2\r\n";
        modal.ThenSaveAs(Write(QStringLiteral("bad.txt"), bytes)).ThenBox();
        form->Memo1->setFocus();
        Key(Qt::Key_O, Qt::ControlModifier);
        ASSERT_FALSE(modal.Boxes().empty());
        EXPECT_EQ(
            modal.Boxes().back().Text,
            QStringLiteral("A LINHA 2 DO ARQUIVO TEM UM BYTE QUE NÃO É TEXTO: NADA FOI ABERTO."))
            << int(static_cast<unsigned char>(byte));
        EXPECT_EQ(ListBytes(), "OLD\r\n");
        form->ListDocument->Clear();
    }
}

TEST_F(OpenListTest, AFileThatCannotBeReadOrIsTooLargeLeavesTheListAndSaysWhy) {
    SetList("OLD\r\n");
    const QString missing = QDir::toNativeSeparators(dir_.filePath(QStringLiteral("gone.txt")));
    modal.ThenBox();
    CommandOf<ui::TListCommands>(*form).OpenDroppedFile(missing);
    const QString large = Write(QStringLiteral("large.txt"), kSavedList);
    ASSERT_TRUE(QFile::resize(large, 50LL * 1024 * 1024 + 1));
    modal.ThenBox();
    CommandOf<ui::TListCommands>(*form).OpenDroppedFile(large);

    ASSERT_EQ(modal.Boxes().size(), 2U);
    EXPECT_TRUE(modal.Boxes()[0].Text.startsWith(
        QStringLiteral("NÃO FOI POSSÍVEL LER O ARQUIVO: ") + missing + QLatin1Char('\n')))
        << modal.Boxes()[0].Text.toStdString();
    EXPECT_GT(modal.Boxes()[0].Text.size(),
              QStringLiteral("NÃO FOI POSSÍVEL LER O ARQUIVO: \n").size() + missing.size());
    EXPECT_EQ(modal.Boxes()[1].Text, QStringLiteral("O ARQUIVO TEM MAIS DE 50 MB: ") + large);
    EXPECT_EQ(ListBytes(), "OLD\r\n");
}

// A file with nothing but line ends, one line longer than any record: a box, and the list stays.
TEST_F(OpenListTest, AnEmptyFileOrALongLineOpensNothingAndSaysWhy) {
    SetList("OLD\r\n");
    const QString empty = Write(QStringLiteral("empty.txt"), QByteArray("\r\n\r\n"));
    Open(empty, [](TModalDriver& boxes) { boxes.ThenBox(); });
    QByteArray longLine("1+1+I[1[A[0[1[1\r\n1+1+I[2[");
    longLine += QByteArray(1001 - 10, 'B') + "[0[1[2\r\n";
    Open(Write(QStringLiteral("long.txt"), longLine), [](TModalDriver& boxes) { boxes.ThenBox(); });

    ASSERT_EQ(modal.Boxes().size(), 2U);
    EXPECT_EQ(modal.Boxes()[0].Text, QStringLiteral("O ARQUIVO ESTÁ VAZIO: ") + empty);
    EXPECT_EQ(modal.Boxes()[1].Text,
              QStringLiteral("A LINHA 2 DO ARQUIVO TEM MAIS DE 1000 BYTES: NADA FOI ABERTO."));
    EXPECT_EQ(ListBytes(), "OLD\r\n");
}

// A spreadsheet chosen with Ctrl+O: offered to the import, as the import offers a list to Ctrl+O.
TEST_F(OpenListTest, AFileWithNoRecordIsOfferedToTheImport) {
    SetList("OLD\r\n");
    const QString csv = Write(QStringLiteral("folha.csv"),
                              QByteArray("NOME;PIS;MATRICULA\r\nANA;12345678900;7\r\n"));
    Open(csv, [](TModalDriver& boxes) { boxes.ThenBox(Qt::Key_Escape); });
    ASSERT_EQ(modal.Boxes().size(), 1U);
    EXPECT_EQ(modal.Boxes()[0].Text,
              QStringLiteral("ESTE ARQUIVO NÃO É UMA LISTA. IMPORTAR COMO PLANILHA?"));
    EXPECT_EQ(modal.Boxes()[0].Buttons,
              (QStringList{QStringLiteral("SIM"), QStringLiteral("NÃO")}));
    EXPECT_EQ(ListBytes(), "OLD\r\n");

    QString title;
    Open(csv, [&title](TModalDriver& boxes) {
        boxes.ThenBox(Qt::Key_Return)
            .Then([&title](QWidget* window) {
                title = window->windowTitle();
                QTest::keyClick(window, Qt::Key_Return);
            })
            .ThenBox();
    });
    EXPECT_EQ(title, QStringLiteral("IMPORTAR PLANILHA"));
    EXPECT_EQ(ListBytes(), "OLD\r\n1+1+I[012345678900[ANA[0[1[7\r\n");
    EXPECT_EQ(modal.Boxes().back().Text,
              QStringLiteral("COLABORADORES IMPORTADOS: 1\nTIPO DAS LINHAS: INCLUSÃO"));
}

// A named pipe would hold the window in its open for good; a folder is no file either. Each road
// gives the box at once, and the list stays.
TEST_F(OpenListTest, WhatIsNotARegularFileGetsItsBoxAtOnceOnEveryRoad) {
    SetList("OLD\r\n");
#ifdef Q_OS_WIN
    const QString pipe = QStringLiteral("\\\\.\\pipe\\morvela-test");
#else
    const QString pipe = QDir::toNativeSeparators(dir_.filePath(QStringLiteral("pipe.txt")));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
#endif
    const QString folder = QDir::toNativeSeparators(dir_.path());
    const std::vector<std::pair<const char*, std::function<void()>>> roads = {
#ifndef Q_OS_WIN // Qt's open dialog cannot be given Windows' device names
        {"Ctrl+O",
         [&] {
             Open(pipe, [](TModalDriver& boxes) { boxes.ThenBox(); });
         }},
        {"Ctrl+I",
         [&] {
             modal.ThenSaveAs(pipe).ThenBox();
             Key(Qt::Key_I, Qt::ControlModifier);
         }},
        {"Ctrl+R",
         [&] {
             modal.ThenSaveAs(pipe).ThenBox();
             Key(Qt::Key_R, Qt::ControlModifier);
         }},
#endif
        {"drop",
         [&] {
             modal.ThenBox();
             CommandOf<ui::TListCommands>(*form).OpenDroppedFile(pipe);
         }},
        {"dropped folder",
         [&] {
             modal.ThenBox();
             CommandOf<ui::TListCommands>(*form).OpenDroppedFile(folder);
         }},
        {"the clock's file",
         [&] {
             modal.ThenBox();
             CommandOf<ui::TClockCommand>(*form).CheckFile(pipe);
         }},
    };
    for (const auto& [road, run] : roads) {
        const std::size_t before = modal.Boxes().size();
        QElapsedTimer clock;
        clock.start();
        run();
        EXPECT_LT(clock.elapsed(), 1000) << road;
        ASSERT_EQ(modal.Boxes().size(), before + 1) << road;
        const QString path = std::string_view(road) == "dropped folder" ? folder : pipe;
        EXPECT_EQ(modal.Boxes().back().Text, QStringLiteral("NÃO É UM ARQUIVO COMUM: ") + path)
            << road;
    }
    EXPECT_EQ(ListBytes(), "OLD\r\n");
}

TEST_F(OpenListTest, OffersBothCommandsInTheWindowWithTheirShortcuts) {
    QStringList offered;
    for (const QAction* action : form->actions()) {
        offered << action->text() + QLatin1Char(' ') + action->shortcut().toString();
    }
    EXPECT_TRUE(offered.contains(QStringLiteral("ABRIR LISTA Ctrl+O")))
        << offered.join(u',').toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("IMPORTAR PLANILHA Ctrl+I")))
        << offered.join(u',').toStdString();
}

TEST_F(OpenListTest, TheListsMenuOffersBothCommandsAfterTheStandardEditActions) {
    QMenu* menu = ListMenuAt(QPoint(5, 5));
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    // After the standard actions and a separator: the window's commands, ours last. (The
    // conversions of a line show only on a line whose PIS looks like a CPF.)
    QStringList after;
    for (qsizetype i = actions.size() - 1; i >= 0; --i) {
        if (!actions[i]->isVisible()) {
            continue;
        }
        if (actions[i]->isSeparator()) {
            break;
        }
        after.prepend(actions[i]->text());
    }
    EXPECT_EQ(after,
              (QStringList{
                  QStringLiteral("VERIFICAR LISTA"), QStringLiteral("PRÓXIMA LINHA MARCADA"),
                  QStringLiteral("LINHA MARCADA ANTERIOR"), QStringLiteral("ABRIR LISTA"),
                  QStringLiteral("IMPORTAR PLANILHA"), QStringLiteral("COLAR CÉLULAS DE PLANILHA"),
                  QStringLiteral("CONFERIR COM O RELÓGIO"), QStringLiteral("LOCALIZAR"),
                  QStringLiteral("AJUDA")}));
    menu->close();
}

// A file dropped on the list or on a field opens; its address goes into neither.
TEST_F(OpenListTest, ADroppedSavedListOpensAndItsAddressNeverBecomesText) {
    const QString path = Write(QStringLiteral("a.txt"), kSavedList);
    Fill(QStringLiteral("ANA"), QString(), QString());
    Drop(form->Edit1, FileMime(path));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("ANA"));
    EXPECT_EQ(ListBytes(), kSavedList.toStdString());

    modal.ThenBox(Qt::Key_Return); // the list is not empty now: replace it
    Drop(form->Memo1->viewport(), FileMime(path));
    EXPECT_EQ(ListBytes(), kSavedList.toStdString());
    EXPECT_EQ(modal.Boxes().size(), 1U);
}

// A list a text editor saved again with a UTF-8 byte-order mark, of one line or of many, ASCII
// or with accents in UTF-8 or (the mark alone standing for UTF-8) in Windows-1252: Ctrl+O, a
// drop and Ctrl+I take it as the list it is, and open it without the mark, each alike.
TEST_F(OpenListTest, AListWithAByteOrderMarkOpensAsAListOnEveryRoad) {
    const QString kUtf8Question =
        QStringLiteral("O ARQUIVO ESTÁ EM UTF-8. ABRIR CONVERTENDO PARA WINDOWS-1252?");
    const QString kListQuestion =
        QStringLiteral("ESTE ARQUIVO É UMA LISTA GRAVADA.\nABRIR COMO LISTA?");
    const struct {
        const char* what;
        QByteArray bytes;
        std::string list;
        QStringList questions; // on Ctrl+O and a drop, each answered SIM
    } files[] = {
        {"one line",
         QByteArray("\xEF\xBB\xBF"
                    "1+1+I[012345678900[ANA[1[1[4321\r\n"),
         "1+1+I[012345678900[ANA[1[1[4321\r\n",
         {kUtf8Question}},
        {"one line, no line end",
         QByteArray("\xEF\xBB\xBF"
                    "1+1+I[012345678900[ANA[1[1[4321"),
         "1+1+I[012345678900[ANA[1[1[4321",
         {kUtf8Question}},
        {"two lines in UTF-8",
         QByteArray("\xEF\xBB\xBF"
                    "1+1+I[012345678900[JO\xC3\x83O[1[1[4321\r\n"
                    "1+1+A[052998224725[ANA[0[1[7\r\n"),
         "1+1+I[012345678900[JO\xC3O[1[1[4321\r\n1+1+A[052998224725[ANA[0[1[7\r\n",
         {kUtf8Question}},
        {"two lines in Windows-1252",
         QByteArray("\xEF\xBB\xBF") + kSavedList,
         kSavedList.toStdString(),
         {}},
    };
    // Each road answers its dialog, if any, then the questions: SIM to each that is expected, NÃO
    // to any other, so that no window is left waiting when another road is taken.
    using TAnswers = std::function<void(TModalDriver&)>;
    const std::vector<std::pair<const char*, std::function<void(const QString&, const TAnswers&)>>>
        roads = {
            {"Ctrl+O",
             [this](const QString& path, const TAnswers& answers) {
                 Open(path, answers);
             }},
            {"drop on the list",
             [this](const QString& path, const TAnswers& answers) {
                 answers(modal);
                 Drop(form->Memo1->viewport(), FileMime(path));
             }},
            {"drop on a field",
             [this](const QString& path, const TAnswers& answers) {
                 answers(modal);
                 Drop(form->Edit2, FileMime(path));
             }},
            {"Ctrl+I",
             [this](const QString& path, const TAnswers& answers) {
                 modal.ThenSaveAs(path);
                 answers(modal);
                 form->Memo1->setFocus();
                 Key(Qt::Key_I, Qt::ControlModifier);
             }},
        };
    for (const auto& f : files) {
        const QString path = Write(QStringLiteral("marked.txt"), f.bytes);
        for (const auto& [road, run] : roads) {
            SCOPED_TRACE(std::string(f.what) + ", " + road);
            form->ListDocument->Clear();
            QStringList expected = f.questions;
            if (std::string_view(road) == "Ctrl+I") {
                expected.prepend(kListQuestion); // the import's offer of the list to Ctrl+O
            }
            QStringList asked;
            run(path, [&expected, &asked](TModalDriver& answers) {
                for (qsizetype i = 0; i < expected.size(); ++i) {
                    answers.Then([&expected, &asked](QWidget* window) {
                        auto* box = qobject_cast<platform::TMessageBox*>(window);
                        asked << (box != nullptr ? box->Text() : window->windowTitle());
                        QTest::keyClick(window, box != nullptr && expected.contains(box->Text())
                                                    ? Qt::Key_Return
                                                    : Qt::Key_Escape);
                    });
                }
            });
            EXPECT_EQ(asked, expected);
            EXPECT_EQ(ListBytes(), f.list);
            EXPECT_TRUE(modal.AllAnswered());
        }
    }
}

// Files dropped together open none of them: the box says how many came, and the list and the
// fields stay as they were. One file among addresses that are no files opens as it alone does.
TEST_F(OpenListTest, FilesDroppedTogetherOpenNothingAndSayHowManyCame) {
    SetList("OLD\r\n");
    Fill(QStringLiteral("ANA"), QString(), QString());
    const QString list = Write(QStringLiteral("a.txt"), kSavedList);
    const QString sheet = Write(QStringLiteral("folha.csv"), QByteArray("NOME;PIS;MATRICULA\r\n"));
    const QString other = Write(QStringLiteral("b.txt"), kSavedList);
    const auto mime = [](const QStringList& paths) {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& path : paths) {
            urls << (path.startsWith(QStringLiteral("https:")) ? QUrl(path)
                                                               : QUrl::fromLocalFile(path));
        }
        data->setUrls(urls);
        return data;
    };
    const struct {
        const char* what;
        QStringList paths;
        QWidget* target;
        QString box;
    } drops[] = {
        {"two lists on the list",
         {list, other},
         form->Memo1->viewport(),
         QStringLiteral("SOLTE UM ARQUIVO POR VEZ (2 ARQUIVOS FORAM SOLTOS).")},
        {"three files on a field",
         {sheet, list, other},
         form->Edit1,
         QStringLiteral("SOLTE UM ARQUIVO POR VEZ (3 ARQUIVOS FORAM SOLTOS).")},
        {"two files and a web address",
         {QStringLiteral("https://example.com/a.csv"), sheet, list},
         form->Memo1->viewport(),
         QStringLiteral("SOLTE UM ARQUIVO POR VEZ (2 ARQUIVOS FORAM SOLTOS).")},
    };
    for (const auto& d : drops) {
        SCOPED_TRACE(d.what);
        const std::size_t before = modal.Boxes().size();
        modal.ThenBox();
        Drop(d.target, mime(d.paths));
        ASSERT_EQ(modal.Boxes().size(), before + 1);
        EXPECT_EQ(modal.Boxes().back().Text, d.box);
        EXPECT_EQ(modal.Boxes().back().Buttons, QStringList{QStringLiteral("OK")});
        EXPECT_EQ(ListBytes(), "OLD\r\n");
        EXPECT_EQ(form->Edit1->text(), QStringLiteral("ANA"));
    }

    modal.ThenBox(Qt::Key_Return); // replace the list
    Drop(form->Memo1->viewport(), mime({QStringLiteral("https://example.com/a.csv"), list}));
    EXPECT_EQ(modal.Boxes().back().Text, kReplaceQuestion);
    EXPECT_EQ(ListBytes(), kSavedList.toStdString());
    EXPECT_TRUE(modal.AllAnswered());
}

TEST_F(OpenListTest, ADroppedWebAddressIsRefusedAndNothingIsInserted) {
    auto* mime = new QMimeData;
    mime->setUrls({QUrl(QStringLiteral("https://example.com/a.csv"))});
    mime->setText(QStringLiteral("https://example.com/a.csv"));
    Drop(form->Memo1->viewport(), mime);
    EXPECT_EQ(ListBytes(), "");
    auto* onField = new QMimeData;
    onField->setUrls({QUrl(QStringLiteral("https://example.com/a.csv"))});
    onField->setText(QStringLiteral("https://example.com/a.csv"));
    Drop(form->Edit3, onField);
    EXPECT_EQ(form->Edit3->text(), QString());
}

TEST_F(OpenListTest, DroppedTextGoesIntoTheListAndIntoAFieldUpToItsFirstLineBreak) {
    auto* text = new QMimeData;
    text->setText(QStringLiteral("ANA\nBIA"));
    Drop(form->Edit1, text);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("ANA"));
    auto* lines = new QMimeData;
    lines->setText(QStringLiteral("L1\nL2"));
    Drop(form->Memo1->viewport(), lines);
    EXPECT_EQ(ListBytes(), "L1\r\nL2");
}

} // namespace
} // namespace morvela::test
