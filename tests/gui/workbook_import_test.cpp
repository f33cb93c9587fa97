// Importar planilha with a workbook: the sheets offered in PLANILHA instead of the encoding and
// the separator, the rows through the same preview and import as a CSV's, and the boxes for
// workbooks that cannot be read.
#include "import_fixture.h"
#include "workbook_writer.h"

#include "import_window.h"
#include "list_commands.h"
#include "push_button.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QTableView>

namespace morvela::test {
namespace {

// Feeds small workbooks built in memory, and others read from resources, through the import and
// compares the preview, the boxes and the list with exact texts. A test writes the bytes to a
// file, opens it by the import command or as a dropped file, and inspects the import window from a
// callback that runs while that window is open. What the callback saves in local variables, and
// what reached the list, is checked after the window has closed. This header row names the three
// columns and comes first in most of the sheets built here.
const QByteArray kHeader = R"(<row><c t="inlineStr"><is><t>NOME</t></is></c>)"
                           R"(<c t="inlineStr"><is><t>PIS</t></is></c>)"
                           R"(<c t="inlineStr"><is><t>MATRICULA</t></is></c></row>)";

// The name is an inline string, while PIS and MATRICULA are numeric cells whose digits go in
// exactly as given, so a test can pass "5.299822479E9". Nothing is escaped: the arguments must
// already be valid UTF-8 XML text.
QByteArray Row(const QByteArray& nome, const QByteArray& pis, const QByteArray& matricula) {
    return R"(<row><c t="inlineStr"><is><t>)" + nome + R"(</t></is></c><c><v>)" + pis +
           R"(</v></c><c><v>)" + matricula + "</v></c></row>";
}

// A workbook saved by LibreOffice (scripts/make-workbook-fixtures.sh), or the list it must give.
QByteArray Fixture(const char* name) {
    QFile file(QStringLiteral(":/workbooks/") + QString::fromLatin1(name));
    // EXPECT is used because ASSERT cannot leave a function that returns a value. If the file does
    // not open, the result is empty and the caller's comparison fails as well.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

class WorkbookImportTest : public ImportFormTest {
protected:
    // Reads the preview through its model, top to bottom, so rows scrolled out of view count too.
    // The tests use column 0 for the reason a row is skipped, empty for a good row, and column 4
    // for the finished record. Being static, it can be called from callbacks that capture nothing.
    static QStringList Column(const ui::TImportWindow& window, int column) {
        QStringList cells;
        const QAbstractItemModel* model = window.Table()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            cells << model->index(row, column).data().toString();
        }
        return cells;
    }
};

TEST_F(WorkbookImportTest, AWorkbooksSheetIsChosenInPlanilhaAndImportedAsACsvWouldBe) {
    // The second sheet holds the harder numbers. 5.299822479E9 is 5299822479, which gets two
    // leading zeros to make the 12 digits 005299822479; 12345678900.5 has a fraction, so its row
    // is skipped.
    const QByteArray book =
        XlsxOf({{QStringLiteral("Ativos"), kHeader + Row("Ana", "12345678900", "1")},
                {QStringLiteral("Desligados"), kHeader + Row("Jo\xC3\xA3o", "5.299822479E9", "2") +
                                                   Row("Bia", "12345678900.5", "3")}});
    Import(
        Write(QStringLiteral("folha.xlsx"), book),
        [](ui::TImportWindow& window) {
            EXPECT_FALSE(window.EncodingBox()->isVisible());
            EXPECT_FALSE(window.SeparatorBox()->isVisible());
            ASSERT_TRUE(window.SheetBox()->isVisible());
            EXPECT_EQ(window.SheetBox()->currentText(), QStringLiteral("Ativos"));
            EXPECT_EQ(window.SheetBox()->count(), 2);
            EXPECT_EQ(Column(window, 4),
                      QStringList{QStringLiteral("1+1+I[012345678900[ANA[0[1[1")});
            // Changing the sheet must rebuild the preview at once, and the counts then cover this
            // sheet alone: João is imported and Bia ignored.
            window.SheetBox()->setCurrentIndex(1);
            EXPECT_EQ(
                Column(window, 0),
                (QStringList{QString(), QStringLiteral("PIS COM CASAS DECIMAIS NA PLANILHA")}));
            EXPECT_EQ(window.Counts()->text(), QStringLiteral("A IMPORTAR: 1    IGNORADAS: 1"));
            QTest::keyClick(&window, Qt::Key_Return);
        },
        true);
    // Ana is absent, as only the chosen sheet is imported. The name is in capitals and its two
    // UTF-8 bytes for ã have become the single byte C3.
    EXPECT_EQ(ListBytes(), "1+1+I[005299822479[JO\xC3O[0[1[2\r\n");
    ASSERT_EQ(modal.Boxes().size(), 1U);
    // The box counts rows as the sheet does, header included: João is on row 2 and Bia on row 3.
    EXPECT_EQ(modal.Boxes()[0].Text,
              QStringLiteral("COLABORADORES IMPORTADOS: 1\nTIPO DAS LINHAS: INCLUSÃO\n"
                             "LINHAS IGNORADAS: 1\n"
                             "LINHA 3 DA PLANILHA: PIS COM CASAS DECIMAIS NA PLANILHA"));
}

TEST_F(WorkbookImportTest, ADroppedOdsOfOneSheetOpensTheImportWindowWithoutChoices) {
    // The PIS cell shows 1,23E+10 but stores 12345678900, and the record must come from the stored
    // value. There is no header row, so the first row is already data. The 16381 repeated empty
    // cells fill the row up to 16384 columns and must add nothing to the record.
    const QByteArray book = OdsOf(
        R"(<table:table table:name="Folha"><table:table-row>)"
        R"(<table:table-cell><text:p>Carla</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="float" office:value="12345678900"><text:p>1,23E+10</text:p></table:table-cell>)"
        R"(<table:table-cell office:value-type="float" office:value="9"><text:p>9</text:p></table:table-cell>)"
        R"(<table:table-cell table:number-columns-repeated="16381"/></table:table-row></table:table>)");
    QStringList records;
    // Starts as true so that the test fails if the import window never opens.
    bool choices = true;
    // Queued before the file is dropped, because the window is modal. Visibility has to be read in
    // here: once the window is closed, isVisible() is false for its boxes in any case.
    modal.Then([&](QWidget* widget) {
        if (auto* window = qobject_cast<ui::TImportWindow*>(widget)) {
            records = Column(*window, 4);
            choices = window->SheetBox()->isVisible() || window->EncodingBox()->isVisible() ||
                      window->SeparatorBox()->isVisible();
        }
        // Outside the check on purpose: whatever opened is closed, so an unexpected box fails the
        // test instead of blocking it.
        widget->close();
    });
    CommandOf<ui::TListCommands>(*form).OpenDroppedFile(Write(QStringLiteral("folha.ods"), book));
    EXPECT_EQ(records, QStringList{QStringLiteral("1+1+I[012345678900[CARLA[0[1[9")});
    EXPECT_FALSE(choices);
}

TEST_F(WorkbookImportTest, AWorkbookThatCannotBeReadGetsItsBoxAndNothingIsAppended) {
    const QByteArray xlsx = XlsxOf({{QStringLiteral("A"), kHeader}});
    // Ends in a line break, which puts the path on a line of its own in the box.
    const QString kPassword = QStringLiteral(
        "A PLANILHA TEM SENHA: ABRA-A NO EXCEL OU NO LIBREOFFICE, TIRE A SENHA E TENTE DE NOVO.\n");
    struct TBadBook {
        const char* Name;
        QByteArray Bytes;
        QString Text; // followed by the path
    };
    // The content decides the message, not the extension: plain CSV text named .xlsx is no
    // workbook, while the first 40 bytes of a real one count as damaged. A protected .xls gets the
    // password text rather than the old-format one. The .doc bytes carry explicit lengths because
    // they contain zeros, and 8 + 504 places the name at offset 512. The last book adds 51 << 20
    // spaces, 53,477,376 bytes, to pass the 50 MB limit.
    const std::vector<TBadBook> books = {
        {"text.xlsx", "NOME;PIS;MATRICULA\r\n",
         QStringLiteral("O ARQUIVO NÃO É UMA PLANILHA .XLSX OU .ODS: ")},
        {"cut.xlsx", xlsx.left(40), QStringLiteral("A PLANILHA ESTÁ DANIFICADA: ")},
        {"senha.xlsx", Fixture("senha.xlsx"), kPassword},
        {"senha.ods", Fixture("senha.ods"), kPassword},
        {"antiga-senha.xls", Fixture("antiga-senha.xls"), kPassword},
        {"antiga.xls", Fixture("antiga.xls"),
         QStringLiteral("PLANILHA DO EXCEL ANTIGO (.XLS): SALVE COMO .XLSX OU CSV.\n")},
        {"documento.doc",
         QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0') +
             QByteArray("W\0o\0r\0d\0D\0o\0c\0u\0m\0e\0n\0t\0\0\0", 26),
         QStringLiteral("O ARQUIVO NÃO É UMA PLANILHA .XLSX OU .ODS: ")},
        {"vazia.xlsx", XlsxOf({{QStringLiteral("A"), ""}}),
         QStringLiteral("A PLANILHA NÃO TEM LINHAS: ")},
        {"grande.xlsx", XlsxOf({{QStringLiteral("A"), kHeader + QByteArray(51 << 20, ' ')}}),
         QStringLiteral("A PLANILHA TEM MAIS DE 50 MB DE DADOS: ")},
    };
    for (const TBadBook& book : books) {
        const QString path = Write(QString::fromLatin1(book.Name), book.Bytes);
        // Both answers are queued before the shortcut: the first gives the file dialog this path,
        // the second takes the message box that follows.
        modal.ThenSaveAs(path).ThenBox();
        Key(Qt::Key_I, Qt::ControlModifier);
        ASSERT_FALSE(modal.Boxes().empty()) << book.Name;
        // Boxes pile up over the loop, so the newest is the one to compare. If a book raised none,
        // the previous box would be found here and its different path would fail the check.
        EXPECT_EQ(modal.Boxes().back().Text, book.Text + path) << book.Name;
    }
    EXPECT_EQ(ListBytes(), "");
}

TEST_F(WorkbookImportTest, WorkbooksSavedByLibreOfficeImportEachSheetToTheExactList) {
    // An HR office's export: headers as HR writes them, formatted and numeric PIS (one that lost
    // its leading zeros), people without a PIS (form 8 of their CPF), dates, a second sheet.
    struct TCase {
        const char* Book;
        // Zero-based position in PLANILHA. The keyboard steps below handle 0 and 1; a second round
        // would press Tab again and move the focus off the box.
        int Sheet;
        const char* List;
    };
    // Both formats are held to the same two lists, so a difference between the .xlsx and .ods
    // readers shows up as a failure.
    for (const TCase& sheet : {TCase{"funcionarios.xlsx", 0, "ativos.txt"},
                               TCase{"funcionarios.xlsx", 1, "desligados.txt"},
                               TCase{"funcionarios.ods", 0, "ativos.txt"},
                               TCase{"funcionarios.ods", 1, "desligados.txt"}}) {
        // Empties the list left by the previous case, as the comparison at the end takes in its
        // whole content.
        Click(form->Button2); // LIMPAR
        QString imported;
        Import(
            Write(QString::fromLatin1(sheet.Book), Fixture(sheet.Book)),
            [&sheet, &imported](ui::TImportWindow& window) {
                EXPECT_EQ(window.SheetBox()->count(), 2) << sheet.Book;
                // By the keyboard, as the operator reaches it: the preview, then PLANILHA.
                for (int down = 0; down < sheet.Sheet; ++down) {
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    EXPECT_TRUE(window.SheetBox()->hasFocus()) << sheet.Book;
                    QTest::keyClick(window.SheetBox(), Qt::Key_Down);
                }
                EXPECT_EQ(window.SheetBox()->currentIndex(), sheet.Sheet) << sheet.Book;
                // Copied while the window is open, since the expected list is loaded only after
                // the import.
                imported = window.Counts()->text();
                QTest::keyClick(&window, Qt::Key_Return);
            },
            true);
        const QByteArray list = Fixture(sheet.List);
        // Each record ends in a line feed, so counting them gives the number of people; zero
        // ignored means that no row was dropped silently.
        EXPECT_EQ(imported, QStringLiteral("A IMPORTAR: %1    IGNORADAS: 0").arg(list.count('\n')))
            << sheet.Book << " " << sheet.List;
        // Compared byte for byte, line ends and accented letters included.
        EXPECT_EQ(ListBytes(), list.toStdString()) << sheet.Book << " " << sheet.List;
    }
}

} // namespace
} // namespace morvela::test
