// Importar planilha (Ctrl+I): the preview as the operator sees it, a column's role changed, the
// counts, Return imports and Esc cancels, one undo step, the summary, and the boxes for bad files.
#include "import_fixture.h"

#include "edit.h"
#include "import_window.h"
#include "list_commands.h"
#include "list_document.h"
#include "memo.h"
#include "pis_field.h"
#include "radio_group.h"
#include "sheet_model.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>

namespace morvela::test {
namespace {

// A payroll export as Excel writes it in Brazil: Windows-1252, ";" and CR LF; a PIS with dots
// and a dash, one in scientific notation, one row empty, one with no MATRICULA.
const QByteArray kSheet("Matr\xED"
                        "cula;Nome do Funcion\xE1rio;PIS/PASEP;Setor\r\n"
                        "7;Jo\xE3o da Silva;123.45678.90-0;RH\r\n"
                        "8;\"Concei\xE7\xE3o; Ana\";1,23457E+10;TI\r\n"
                        ";;;\r\n"
                        ";Bia;11111111116;TI\r\n"
                        "9;Caio;529.982.247-25;TI\r\n");

// The Row helper below serves the tests of the later groups as well, and LongImportTest derives
// from this class, so a change to the order of its cells shifts the indexes those tests use.
class ImportTest : public ImportFormTest {
protected:
    // The preview row as text, with the vertical header put before the cells: index 0 is the line
    // in the sheet, 1 the SITUAÇÃO, 2 and on the sheet's own columns, and the last the record
    // line. For the four columns of kSheet that makes seven strings, the record at index 6. `row`
    // counts the rows now in the model, so with the filter on it is not the position in the sheet.
    static QStringList Row(const ui::TImportWindow& window, int row) {
        QStringList cells;
        const QAbstractItemModel* model = window.Table()->model();
        cells << model->headerData(row, Qt::Vertical).toString();
        for (int column = 0; column < model->columnCount(); ++column) {
            cells << model->index(row, column).data().toString();
        }
        return cells;
    }
};

// Covers detection (encoding, separator, roles) and one row of each outcome: good, refused for its
// PIS, refused for a missing field, and good with a warning. The window is not told to import, so
// the fixture rejects it and the list stays empty.
TEST_F(ImportTest, ShowsEachRowAsItWillBecomeARecordLineWithItsProblems) {
    Import(Write(QStringLiteral("folha.csv"), kSheet), [](ui::TImportWindow& window) {
        EXPECT_EQ(window.windowTitle(), QStringLiteral("IMPORTAR PLANILHA"));
        EXPECT_TRUE(window.isModal());
        // No accented byte of kSheet starts a valid UTF-8 sequence (\xED is followed by "c", \xE1
        // by "r"), and the sheet is read as Windows-1252. The UTF-8 sheet further down, with a
        // single bad byte among good ones, stays UTF-8.
        EXPECT_EQ(window.EncodingBox()->currentText(), QStringLiteral("WINDOWS-1252"));
        EXPECT_EQ(window.SeparatorBox()->currentText(), QStringLiteral("PONTO E VÍRGULA (;)"));
        QStringList roles;
        for (const QComboBox* box : window.RoleBoxes()) {
            roles << box->currentText();
        }
        // Roles are found from the header texts, accents and extra words included: "PIS/PASEP" is
        // taken as PIS. "Setor" matches no role and is left as IGNORAR, though its column is still
        // shown.
        EXPECT_EQ(roles, (QStringList{QStringLiteral("MATRICULA"), QStringLiteral("NOME"),
                                      QStringLiteral("PIS"), QStringLiteral("IGNORAR")}));
        const QAbstractItemModel* model = window.Table()->model();
        ASSERT_EQ(model->rowCount(), 4);
        EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("SITUAÇÃO"));
        // Model column 0 is SITUAÇÃO, so the sheet's columns are shifted by one: model column 2 is
        // the sheet's second column.
        EXPECT_EQ(model->headerData(2, Qt::Horizontal).toString(),
                  QStringLiteral("Nome do Funcionário"));
        // The preview shows values as they will be recorded, not as typed: the name in capitals,
        // and 123.45678.90-0 stripped to its 11 digits and filled with a zero on the left to 12,
        // 012345678900. The ignored "RH" is shown but does not enter the record.
        EXPECT_EQ(Row(window, 0),
                  (QStringList{QStringLiteral("2"), QString(), QStringLiteral("7"),
                               QStringLiteral("JOÃO DA SILVA"), QStringLiteral("012345678900"),
                               QStringLiteral("RH"),
                               QStringLiteral("1+1+I[012345678900[JOÃO DA SILVA[0[1[7")}));
        // Scientific notation has already lost digits: 1,23457E+10 is 12345700000, and nothing in
        // the cell tells what the last five digits were. The row is refused rather than given a
        // PIS made up of zeros.
        const QString scientific = QStringLiteral("PIS EM NOTAÇÃO CIENTÍFICA: FORMATE A COLUNA "
                                                  "COMO TEXTO NA PLANILHA");
        // A refused row keeps its PIS cell as it came and has no record in the last column. The
        // quotes around the name keep its ";" inside the cell; without that handling the row would
        // have one column too many.
        EXPECT_EQ(Row(window, 1),
                  (QStringList{QStringLiteral("3"), scientific, QStringLiteral("8"),
                               QStringLiteral("CONCEIÇÃO; ANA"), QStringLiteral("1,23457E+10"),
                               QStringLiteral("TI"), QString()}));
        // The whole problem in the tooltip, whatever the column's width.
        EXPECT_EQ(model->index(1, 0).data(Qt::ToolTipRole).toString(), scientific);
        EXPECT_EQ(Row(window, 2).first(), QStringLiteral("5"));
        EXPECT_EQ(Row(window, 2)[1], QStringLiteral("FALTA MATRICULA"));
        EXPECT_EQ(Row(window, 3)[1],
                  QStringLiteral("AVISO: O NÚMERO NO PIS PARECE UM CPF, NÃO UM PIS: CONFIRA O PIS "
                                 "NO CADASTRO DO EMPREGADO. SE NÃO HÁ PIS, CONVERTA O CPF PARA A "
                                 "FORMA 8 OU 9 (MENU DO CAMPO PIS OU DA LISTA)."));
        EXPECT_EQ(window.Counts()->text(), QStringLiteral("A IMPORTAR: 2    IGNORADAS: 2"));
        // Return pressed on the window reaches IMPORTAR through this default button, which the
        // tests that import with Key_Return depend on.
        EXPECT_TRUE(window.ImportButton()->isDefault());
    });
    EXPECT_EQ(ListBytes(), "");
}

TEST_F(ImportTest, ReturnImportsTheGoodRowsAsOneUndoStepAndTellsWhatWasLeftOut) {
    // The list ends without a line break here, so the import has to put one before its first
    // record; otherwise that record would run on from "OLD".
    form->ListDocument->Store().InsertAtEnd("OLD");
    // The main window's TIPO is no concern of the import: the window's own TIPO, INCLUSÃO as it
    // opens, gives the rows of a sheet without TIPO theirs.
    Click(form->RadioGroup1->Item(2)); // EXCLUSÃO
    Click(form->CheckBox1);
    Import(
        Write(QStringLiteral("folha.csv"), kSheet),
        [](ui::TImportWindow& window) {
            EXPECT_EQ(window.TipoBox()->currentText(), QStringLiteral("INCLUSÃO"));
            EXPECT_EQ(Row(window, 0).last().left(6), QStringLiteral("1+1+I["));
            window.TipoBox()->setCurrentIndex(1); // EDIÇÃO
            EXPECT_EQ(Row(window, 0).last().left(6), QStringLiteral("1+1+A["));
            QTest::keyClick(&window, Qt::Key_Return);
        },
        true);
    // The break goes in front of the records, and none is added after the last one, since "OLD"
    // had none; a list that ends in CR LF, or is empty, ends in CR LF after an import. The list
    // holds one byte per character, à being \xC3. The escape needs no split literal, because "O"
    // is not a hexadecimal digit.
    EXPECT_EQ(ListBytes(), "OLD\r\n"
                           "1+1+A[012345678900[JO\xC3O DA SILVA[1[1[7\r\n"
                           "1+1+A[052998224725[CAIO[1[1[9");
    // The TIPO chosen in the import window is not written back: the main window still stands at
    // EXCLUSÃO, index 2.
    EXPECT_EQ(form->RadioGroup1->ItemIndex(), 2);
    ASSERT_EQ(modal.Boxes().size(), 1U);
    EXPECT_EQ(modal.Boxes()[0].Text,
              QStringLiteral("COLABORADORES IMPORTADOS: 2\n"
                             "TIPO DAS LINHAS: EDIÇÃO\n"
                             "COM AVISO: 1\n"
                             "LINHA 6 DA PLANILHA, LINHA 3 DA LISTA: AVISO: O NÚMERO NO PIS PARECE "
                             "UM CPF, NÃO UM PIS: CONFIRA O PIS NO CADASTRO DO EMPREGADO. SE NÃO "
                             "HÁ PIS, CONVERTA O CPF PARA A FORMA 8 OU 9 (MENU DO CAMPO PIS OU DA "
                             "LISTA).\n"
                             "LINHAS IGNORADAS: 2\n"
                             "LINHA 3 DA PLANILHA: PIS EM NOTAÇÃO CIENTÍFICA: FORMATE A COLUNA "
                             "COMO TEXTO NA PLANILHA\n"
                             "LINHA 5 DA PLANILHA: FALTA MATRICULA"));
    EXPECT_EQ(modal.Boxes()[0].Title, QStringLiteral("MORVELA"));

    // Ctrl+Z must reach the list's own undo, hence the focus. One press has to take back both
    // records and the line break put before them.
    form->Memo1->setFocus();
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ListBytes(), "OLD");
}

// The list holds ANA; the sheet brings her again, and BIA twice.
TEST_F(ImportTest, RowsThatRepeatTheListOrEachOtherAreNamedFilteredAndLeftOut) {
    // The PIS is stored filled to 12 digits, while the sheet below has 11. The rows can match only
    // if the comparison is made on the values as they will be recorded.
    form->ListDocument->Store().InsertAtEnd("1+1+I[012345678900[ANA[0[1[1\r\n");
    Import(
        Write(QStringLiteral("folha.csv"), QByteArray("NOME;PIS;MATRICULA\r\n"
                                                      "ANA;12345678900;1\r\n"
                                                      "BIA;11111111116;2\r\n"
                                                      "BIA;11111111116;2\r\n"
                                                      "CAU;22222222221;3\r\n")),
        [](ui::TImportWindow& window) {
            // ANA repeats the list and the second BIA repeats the first; the first BIA and CAU are
            // left to import. Of a group of equal rows the first one is kept.
            EXPECT_EQ(window.Counts()->text(), QStringLiteral("A IMPORTAR: 2    IGNORADAS: 2"));
            EXPECT_EQ(Row(window, 0)[1], QStringLiteral("IGUAL À LINHA 1 DA LISTA"));
            EXPECT_EQ(Row(window, 2)[1], QStringLiteral("IGUAL À LINHA 3 DA PLANILHA"));
            EXPECT_EQ(window.OnlyProblemsBox()->text(), QStringLiteral("SÓ LINHAS COM PROBLEMA"));
            // The model is taken once and read across the filter's changes, so the filter must
            // change the rows of this same model rather than give the table another.
            const QAbstractItemModel* model = window.Table()->model();
            window.OnlyProblemsBox()->click();
            ASSERT_EQ(model->rowCount(), 2);
            EXPECT_EQ(
                Row(window, 0).mid(0, 2),
                (QStringList{QStringLiteral("2"), QStringLiteral("IGUAL À LINHA 1 DA LISTA")}));
            EXPECT_EQ(Row(window, 1).first(), QStringLiteral("4"));
            window.OnlyProblemsBox()->click();
            EXPECT_EQ(model->rowCount(), 4);
            QTest::keyClick(&window, Qt::Key_Return);
        },
        true);
    // The list already ended in CR LF, so no extra break is put before BIA, and the last record
    // ends in CR LF too. Compare the import after "OLD", which has neither.
    EXPECT_EQ(ListBytes(), "1+1+I[012345678900[ANA[0[1[1\r\n"
                           "1+1+I[011111111116[BIA[0[1[2\r\n"
                           "1+1+I[022222222221[CAU[0[1[3\r\n");
}

// Maximised once, the window opens maximised again while the program runs.
TEST_F(ImportTest, TheWindowRemembersBeingMaximised) {
    // Three windows are opened in turn on the same file; what passes from one to the next is the
    // state kept outside them.
    const QString path = Write(QStringLiteral("folha.csv"), kSheet);
    Import(path, [](ui::TImportWindow& window) {
        // Holds only if no window before this one in the same run was left maximised. The last two
        // steps here put the state back to normal, so this holds for tests that come after.
        EXPECT_FALSE(window.isMaximized());
        window.showMaximized();
    });
    Import(path, [](ui::TImportWindow& window) {
        EXPECT_TRUE(window.isMaximized());
        window.showNormal();
    });
    Import(path, [](ui::TImportWindow& window) { EXPECT_FALSE(window.isMaximized()); });
}

TEST_F(ImportTest, EscCancelsAndAppendsNothing) {
    // The key goes to the table, where the operator's focus may well be, and must still reach the
    // window and close it. The fixture then finds the window closed and does not reject it again.
    Import(Write(QStringLiteral("folha.csv"), kSheet),
           [](ui::TImportWindow& window) { QTest::keyClick(window.Table(), Qt::Key_Escape); });
    EXPECT_EQ(ListBytes(), "");
}

// A role belongs to one column at a time: giving MATRICULA to the fourth takes it from the first.
// The rows are then checked again with the new values, which turns Bia good and Caio bad.
TEST_F(ImportTest, AColumnsRoleChangedByTheOperatorRemapsAtOnce) {
    Import(
        Write(QStringLiteral("folha.csv"), kSheet),
        [](ui::TImportWindow& window) {
            // The fourth column becomes MATRICULA: the first is left out, and Bia's row is good;
            // Caio's now has Bia's MATRICULA under another PIS.
            window.RoleBoxes()[3]->setCurrentIndex(3);
            EXPECT_EQ(window.RoleBoxes()[0]->currentText(), QStringLiteral("IGNORAR"));
            // João (RH) and Bia (TI) are good. The scientific PIS is still refused, and Caio is
            // now refused because TI already belongs to Bia with another PIS; the first row to use
            // a MATRICULA keeps it.
            EXPECT_EQ(window.Counts()->text(), QStringLiteral("A IMPORTAR: 2    IGNORADAS: 2"));
            EXPECT_EQ(Row(window, 3)[1],
                      QStringLiteral("MESMA MATRICULA DA LINHA 5 DA PLANILHA, COM OUTRO PIS"));
            QTest::mouseClick(window.ImportButton(), Qt::LeftButton);
        },
        true);
    // The texts of the Setor column stand in the MATRICULA field: the field is not limited to
    // digits. The list was empty, so there is no break before the first record.
    EXPECT_EQ(ListBytes(), "1+1+I[012345678900[JO\xC3O DA SILVA[0[1[RH\r\n"
                           "1+1+I[011111111116[BIA[0[1[TI\r\n");
}

TEST_F(ImportTest, TheSeparatorAndEncodingChosenReReadAtOnce) {
    Import(Write(QStringLiteral("folha.csv"), kSheet), [](ui::TImportWindow& window) {
        window.SeparatorBox()->setCurrentIndex(1); // ","
        // The header line has no comma, so the whole of it becomes a single column, the first one
        // after SITUAÇÃO.
        EXPECT_EQ(window.Table()->model()->headerData(1, Qt::Horizontal).toString(),
                  QStringLiteral("Matrícula;Nome do Funcionário;PIS/PASEP;Setor"));
        // Back to ";" before the encoding is changed, so that the header is split into its four
        // columns again and the checks on columns and roles below have something to look at.
        window.SeparatorBox()->setCurrentIndex(0);
        window.EncodingBox()->setCurrentIndex(0); // UTF-8: the accents do not decode
        // The byte \xE1 followed by "r" is no UTF-8, and becomes U+FFFD.
        EXPECT_EQ(window.Table()->model()->headerData(2, Qt::Horizontal).toString(),
                  QStringLiteral("Nome do Funcion\uFFFDrio"));
        // The roles are found again after each new reading. The header with the broken letter is
        // no longer known as NOME, while PIS/PASEP, which has no accent, still is PIS.
        EXPECT_EQ(window.RoleBoxes()[1]->currentText(), QStringLiteral("IGNORAR"));
        EXPECT_EQ(window.RoleBoxes()[2]->currentText(), QStringLiteral("PIS"));
    });
}

TEST_F(ImportTest, ColarTakesCellsCopiedFromASpreadsheet) {
    // Cells copied from a spreadsheet come as text with tabs between columns and a line feed after
    // each row. No header is given, so the roles have to be found from the cells themselves.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Ana\t12345678900\t1\nBia\t11111111116\t2\n"));
    Import(
        Write(QStringLiteral("folha.csv"), kSheet),
        [](ui::TImportWindow& window) {
            // The pasted cells take the place of the file's sheet; nothing of folha.csv reaches
            // the list.
            QTest::mouseClick(window.PasteButton(), Qt::LeftButton);
            EXPECT_EQ(window.SeparatorBox()->currentText(), QStringLiteral("TABULAÇÃO"));
            // Clipboard text arrives already decoded, so there is no encoding to choose; the box
            // is disabled while the pasted cells are the source.
            EXPECT_FALSE(window.EncodingBox()->isEnabled());
            // Both rows count as data: the first is not mistaken for a header, or one would be
            // missing here.
            EXPECT_EQ(window.Counts()->text(), QStringLiteral("A IMPORTAR: 2    IGNORADAS: 0"));
            QTest::keyClick(&window, Qt::Key_Return);
        },
        true);
    EXPECT_EQ(ListBytes(), "1+1+I[012345678900[ANA[0[1[1\r\n1+1+I[011111111116[BIA[0[1[2\r\n");
    ASSERT_EQ(modal.Boxes().size(), 1U);
    EXPECT_EQ(modal.Boxes()[0].Text,
              QStringLiteral("COLABORADORES IMPORTADOS: 2\nTIPO DAS LINHAS: INCLUSÃO"));
}

// A valid PIS of its own for employee `n`.
QString PisOf(int n) {
    // Ten digits: adding 1000 and dropping the leading 1 fills n to three places, so n = 50 gives
    // 1050, "050" and 1000000050. Good for n from 0 to 999; from 1000 on the numbers would repeat
    // (1000 gives "000" again).
    std::string digits = "1000000" + std::to_string(1000 + n).substr(1);
    digits += static_cast<char>('0' + PisCheckDigit(digits));
    return QString::fromStdString(digits);
}

// 100 employees under a header; row 51 opens a quote it never closes.
QByteArray StrayQuoteSheet() {
    QByteArray bytes("NOME;PIS;MATRICULA\r\n");
    for (int n = 1; n <= 100; ++n) {
        bytes += (n == 50 ? "\"FUNC " : "FUNC ") + QByteArray::number(n) + ";" +
                 PisOf(n).toLatin1() + ";" + QByteArray::number(n) + "\r\n";
    }
    return bytes;
}

TEST_F(ImportTest, AQuoteNeverClosedIsItsRowsProblemAndEveryOtherRowImports) {
    Import(
        Write(QStringLiteral("folha.csv"), StrayQuoteSheet()),
        [](ui::TImportWindow& window) {
            const QAbstractItemModel* model = window.Table()->model();
            ASSERT_EQ(model->rowCount(), 100);
            EXPECT_EQ(window.Counts()->text(), QStringLiteral("A IMPORTAR: 99    IGNORADAS: 1"));
            // The row is still split at its semicolons, the quote staying in the name as an
            // ordinary character. The PIS is shown filled to 12 digits, but the row is refused and
            // has no record.
            EXPECT_EQ(Row(window, 49),
                      (QStringList{QStringLiteral("51"),
                                   QStringLiteral("ASPAS ABERTAS NA LINHA 51 E NUNCA FECHADAS"),
                                   QStringLiteral("\"FUNC 50"), QLatin1Char('0') + PisOf(50),
                                   QStringLiteral("50"), QString()}));
            // The last row, far past the open quote, has its right line number and a full record:
            // the lines after the quote are read as if it were not there.
            EXPECT_EQ(Row(window, 99),
                      (QStringList{QStringLiteral("101"), QString(), QStringLiteral("FUNC 100"),
                                   QLatin1Char('0') + PisOf(100), QStringLiteral("100"),
                                   QStringLiteral("1+1+I[0") + PisOf(100) +
                                       QStringLiteral("[FUNC 100[0[1[100")}));
            QTest::keyClick(&window, Qt::Key_Return);
        },
        true);
    ASSERT_EQ(modal.Boxes().size(), 1U);
    EXPECT_EQ(modal.Boxes()[0].Text,
              QStringLiteral("COLABORADORES IMPORTADOS: 99\nTIPO DAS LINHAS: INCLUSÃO\n"
                             "LINHAS IGNORADAS: 1\n"
                             "LINHA 51 DA PLANILHA: ASPAS ABERTAS NA LINHA 51 E NUNCA FECHADAS"));
    const std::string list = ListBytes();
    // One line feed per record, the last one included, since the list was empty before. A refused
    // row leaves no blank line behind.
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 99);
}

// A quote in the header is told under the preview: the header is no row of the preview.
TEST_F(ImportTest, AQuoteNeverClosedInTheHeaderIsToldUnderThePreview) {
    // With no row of its own to carry the problem, it is added after the counts. The header still
    // gives its roles in spite of the quote, or ANA could not be counted as importable.
    Import(Write(QStringLiteral("folha.csv"), QByteArray("\"NOME;PIS;MATRICULA\r\nANA;1;7\r\n")),
           [](ui::TImportWindow& window) {
               EXPECT_EQ(window.Counts()->text(),
                         QStringLiteral("A IMPORTAR: 1    IGNORADAS: 0    ASPAS ABERTAS NA LINHA "
                                        "1 E NUNCA FECHADAS"));
           });
}

// "Unicode text" saved without its mark, and a UTF-8 file with one byte that is not.
TEST_F(ImportTest, UnmarkedUtf16AndMostlyUtf8AreReadInTheirEncoding) {
    QByteArray utf16;
    // UTF-16 LE written by hand: low byte first, then the high one, with no mark at the start. "N"
    // becomes 4E 00 and à becomes C3 00. The zero bytes must not make the file be refused as not
    // being text, as the single NUL of with-nul.csv does.
    for (const QChar ch : QStringLiteral("NOME;PIS;MATRICULA\r\nJOÃO;12345678900;7\r\n")) {
        utf16 += static_cast<char>(ch.unicode() & 0xFF);
        utf16 += static_cast<char>(ch.unicode() >> 8);
    }
    Import(Write(QStringLiteral("unicode.txt"), utf16), [](ui::TImportWindow& window) {
        EXPECT_EQ(window.EncodingBox()->currentText(), QStringLiteral("UTF-16 LE"));
        EXPECT_EQ(Row(window, 0).last(), QStringLiteral("1+1+I[012345678900[JOÃO[0[1[7"));
    });
    Import(Write(QStringLiteral("utf8.csv"), QByteArray("NOME;PIS;MATRICULA\r\n"
                                                        "JO\xC3\x83O;12345678900;7\r\n"
                                                        "CONCEI\xC3\x87\xC3\x83O;11111111116;8\r\n"
                                                        "ANT\xD4NIO;22222222221;9\r\n")),
           [](ui::TImportWindow& window) {
               // In "ANT\xD4NIO" the byte \xD4 is followed by "N" and cannot be UTF-8, but JOÃO
               // and CONCEIÇÃO are. One bad byte must not turn the whole file into Windows-1252,
               // which would spoil the names that are right.
               EXPECT_EQ(window.EncodingBox()->currentText(), QStringLiteral("UTF-8"));
               EXPECT_EQ(Row(window, 1)[2], QStringLiteral("CONCEIÇÃO"));
               // The bad byte becomes U+FFFD, which gives the row two problems, joined by "; ":
               // the byte that could not be read, with its line, and the character the clock does
               // not have. The other two rows import.
               EXPECT_EQ(Row(window, 2)[1],
                         QStringLiteral("CARACTERE QUE A CODIFICAÇÃO NÃO LÊ NA LINHA 4; NOME: O "
                                        "CARACTERE \"\uFFFD\" NÃO EXISTE NO RELÓGIO"));
               EXPECT_EQ(window.Counts()->text(), QStringLiteral("A IMPORTAR: 2    IGNORADAS: 1"));
           });
}

// A sheet too wide to show: its first 200 columns, with a note; a huge cell shown cut.
TEST_F(ImportTest, AWideSheetShowsItsFirstColumnsAndAHugeCellCut) {
    QByteArray header("NOME;PIS;MATRICULA");
    QByteArray row("ANA;12345678900;7;" + QByteArray(60, 'A'));
    // Columns 3 to 999 after the three named ones make 1000. The row already holds its fourth
    // cell, the 60 letters, so column 3 adds nothing to it and both lines end with 1000 cells.
    for (int column = 3; column < 1000; ++column) {
        header += ";C" + QByteArray::number(column);
        row += column == 3 ? "" : ";X";
    }
    Import(Write(QStringLiteral("larga.csv"), header + "\r\n" + row + "\r\n"),
           [](ui::TImportWindow& window) {
               EXPECT_EQ(window.RoleBoxes().size(), 200U);
               // The 200 columns shown plus SITUAÇÃO before them and the record after them. The
               // record column stays last however many columns are cut.
               EXPECT_EQ(window.Table()->model()->columnCount(), 202);
               EXPECT_EQ(window.Counts()->text(),
                         QStringLiteral("A IMPORTAR: 1    IGNORADAS: 0    MOSTRADAS AS "
                                        "PRIMEIRAS 200 DE 1000 COLUNAS"));
               // Index 5 is the fourth column of the sheet: line number, SITUAÇÃO and three
               // columns come before it. The 60 letters are shown as the first 50 and an ellipsis.
               EXPECT_EQ(Row(window, 0)[5], QString(50, QLatin1Char('A')) + QChar(0x2026));
           });
}

// A file and the box it must produce, which is put together as Text, the path and Advice. Name is
// both the file written and the label of a failed check.
struct TBadFile {
    const char* Name;
    QByteArray Bytes;
    QString Text;   // followed by the path
    QString Advice; // after the path
};

// Starts with a line break because it follows the path directly in the box.
const QString kCsvAdvice =
    QStringLiteral("\nABRA-O NA PLANILHA, USE \"SALVAR COMO\" E ESCOLHA O TIPO \"CSV\".");

TEST_F(ImportTest, ABadFileGetsAClearBoxAndNothingIsAppended) {
    // A file with nothing but a UTF-8 mark, a space and a line break counts as empty too. The
    // length 11 is needed for the file with a NUL: "NOME;PIS" is 8 bytes, the NUL 1 and ";X" 2.
    // Without it QByteArray would stop at the NUL and the file would be plain text.
    const std::vector<TBadFile> files = {
        {"empty.csv", QByteArray(), QStringLiteral("O ARQUIVO ESTÁ VAZIO: "), QString()},
        {"blank.csv", QByteArray("\xEF\xBB\xBF \r\n"), QStringLiteral("O ARQUIVO ESTÁ VAZIO: "),
         QString()},
        {"with-nul.csv", QByteArray("NOME;PIS\0;X", 11),
         QStringLiteral("O ARQUIVO NÃO É UMA PLANILHA EM TEXTO: "), kCsvAdvice},
    };
    for (const TBadFile& file : files) {
        const QString path = Write(QString::fromLatin1(file.Name), file.Bytes);
        // The steps queued are the file dialog and the box alone: a bad file must be refused
        // before an import window opens. back() below takes the box of the file just tried.
        modal.ThenSaveAs(path).ThenBox();
        Key(Qt::Key_I, Qt::ControlModifier);
        ASSERT_FALSE(modal.Boxes().empty()) << file.Name;
        EXPECT_EQ(modal.Boxes().back().Text, file.Text + path + file.Advice) << file.Name;
    }
    EXPECT_EQ(ListBytes(), "");
}

// A file whose content is already record lines is recognised even when it comes through the import
// command. Return accepts the offer to open it.
TEST_F(ImportTest, ASavedListIsOfferedToOpenAsAList) {
    const QString path = Write(QStringLiteral("lista.txt"), QByteArray("1+1+I[1[A[0[1[1\r\n"));
    modal.ThenSaveAs(path).ThenBox(Qt::Key_Return);
    Key(Qt::Key_I, Qt::ControlModifier);
    ASSERT_EQ(modal.Boxes().size(), 1U);
    EXPECT_EQ(modal.Boxes()[0].Text,
              QStringLiteral("ESTE ARQUIVO É UMA LISTA GRAVADA.\nABRIR COMO LISTA?"));
    // The bytes are those of the file, the PIS "1" not filled to 12 digits: the file was opened as
    // a list and did not go through the import's conversion.
    EXPECT_EQ(ListBytes(), "1+1+I[1[A[0[1[1\r\n");
}

TEST_F(ImportTest, ADroppedSheetGoesToTheImportWindow) {
    bool shown = false;
    // The answer is noted here and checked after OpenDroppedFile returns, so `shown` must outlive
    // the callback. Whatever window comes up is closed, or the call below would not return.
    modal.Then([&shown](QWidget* widget) {
        shown = qobject_cast<ui::TImportWindow*>(widget) != nullptr;
        widget->close();
    });
    // Calls the command directly, without a drop event: what is covered is the choice made for the
    // file, not the dragging.
    CommandOf<ui::TListCommands>(*form).OpenDroppedFile(Write(QStringLiteral("folha.csv"), kSheet));
    EXPECT_TRUE(shown);
}

} // namespace
} // namespace morvela::test

namespace morvela::test {
namespace {

// An HR sheet with a CPF column: a row without a PIS gets its CPF in the form chosen in the
// window, which the next import window offers again.
const QByteArray kCpfSheet("NOME;CPF;PIS;MATRICULA\r\n"
                           "ANA;123.456.789-09;;1\r\n"
                           "BIA;529.982.247-25;12345678900;2\r\n"
                           "CAIO;;;3\r\n"
                           "DIRCE;123.456.789-00;;4\r\n");

// Covers where the number of the PIS field comes from: the PIS when there is one, else the CPF in
// the chosen form, else the row is refused. The two imports use the same file with different
// forms.
TEST_F(ImportTest, ARowWithoutAPisGetsItsCpfInTheChosenForm) {
    const QString path = Write(QStringLiteral("rh.csv"), kCpfSheet);
    const auto records = [](const ui::TImportWindow& window) {
        QStringList lines;
        for (int row = 0; row < window.Table()->model()->rowCount(); ++row) {
            const QStringList cells = Row(window, row);
            // Index 4 is the PIS column: line number, SITUAÇÃO, NOME and CPF come before it. The
            // pair shows that the cell and the record change together.
            lines << cells[4] + u'|' + cells.back(); // the PIS field shown and the record
        }
        return lines;
    };
    Import(path, [&](ui::TImportWindow& window) {
        EXPECT_EQ(window.RoleBoxes()[1]->currentText(), QStringLiteral("CPF"));
        ASSERT_EQ(window.CpfFormBox()->count(), 2);
        EXPECT_EQ(window.CpfFormBox()->itemText(0), QStringLiteral("SEM PIS: 8 + CPF"));
        EXPECT_EQ(window.CpfFormBox()->itemText(1), QStringLiteral("SEM PIS: 9 + CPF"));
        window.CpfFormBox()->setCurrentIndex(1);
        // Form 9 puts a 9 before the whole CPF: 123.456.789-09 gives 912345678909. BIA has a PIS,
        // so her CPF is not used.
        EXPECT_EQ(records(window), (QStringList{
                                       QStringLiteral("912345678909|1+1+I[912345678909[ANA[0[1[1"),
                                       QStringLiteral("012345678900|1+1+I[012345678900[BIA[0[1[2"),
                                       QStringLiteral("|"),
                                       QStringLiteral("|"),
                                   }));
        // Two different refusals: CAIO has neither number, while DIRCE has a CPF that ends in 00
        // where the digits 123.456.789 call for 09.
        EXPECT_EQ(Row(window, 2)[1], QStringLiteral("FALTA PIS OU CPF"));
        EXPECT_EQ(Row(window, 3)[1], QStringLiteral("SEM PIS, E O CPF NÃO É VÁLIDO"));
        EXPECT_EQ(window.Counts()->text(), QStringLiteral("A IMPORTAR: 2    IGNORADAS: 2"));
    });
    // The choice is kept for the next import; form 8 is every clock's.
    Import(
        path,
        [](ui::TImportWindow& window) {
            // The first window was rejected by the fixture without importing, and its choice is
            // offered again all the same: the form is kept when chosen, not when the import is
            // done.
            EXPECT_EQ(window.CpfFormBox()->currentText(), QStringLiteral("SEM PIS: 9 + CPF"));
            window.CpfFormBox()->setCurrentIndex(0);
            QTest::mouseClick(window.ImportButton(), Qt::LeftButton);
        },
        true);
    // Form 8 does not keep the CPF whole: after the 8 come its first ten digits and then a PIS
    // check digit in place of the last one. So 12345678909 becomes 8 + 1234567890 + 0, where form
    // 9 ended in 9.
    EXPECT_EQ(ListBytes(), "1+1+I[812345678900[ANA[0[1[1\r\n"
                           "1+1+I[012345678900[BIA[0[1[2\r\n");
}

// A payroll export with full names, and a PIS column where the CPF was typed for someone without a
// PIS: both rows come in, each with its warning in the preview and in the summary.
TEST_F(ImportTest, ALongNameIsCutAtAWordAndAPisThatIsTheCpfGoesInForm8) {
    const QString path = Write(QStringLiteral("rh.csv"),
                               QByteArray("NOME;PIS;MATRICULA;CPF\r\n"
                                          "Maria Aparecida dos Santos Oliveira de Albuquerque "
                                          "Moreira;123.45678.90-0;1;\r\n"
                                          "Bia;529.982.247-25;2;52998224725\r\n"
                                          "Caio;11111111116;3;079.539.009-20\r\n"));
    Import(
        path,
        [](ui::TImportWindow& window) {
            // Form 8 whatever the window's choice for rows without a PIS.
            window.CpfFormBox()->setCurrentIndex(1);
            // The name has 58 characters; ALBUQUERQUE ends exactly at the 50th, so MOREIRA is
            // dropped whole. The warning quotes the full name as it stands in the sheet, so the
            // operator can see what was lost.
            EXPECT_EQ(Row(window, 0)[1],
                      QStringLiteral("AVISO: NOME COM 58 CARACTERES, GRAVADO COM 50: Maria "
                                     "Aparecida dos Santos Oliveira de Albuquerque Moreira"));
            EXPECT_EQ(Row(window, 0).last(),
                      QStringLiteral("1+1+I[012345678900[MARIA APARECIDA DOS SANTOS OLIVEIRA DE "
                                     "ALBUQUERQUE[0[1[1"));
            // The two cells are written differently, 529.982.247-25 and 52998224725, and are
            // compared by their digits. In kSheet the same number has no CPF column beside it to
            // confirm it, and there it goes in unchanged with a warning.
            EXPECT_EQ(Row(window, 1)[1],
                      QStringLiteral("AVISO: O PIS É O CPF DA PESSOA: USADA A FORMA 8"));
            // 8, the first ten digits 5299822472, and the new check digit 6 in place of the CPF's
            // 5. With form 9 chosen above, a record beginning with 9 would mean the window's
            // choice had been applied by mistake.
            EXPECT_EQ(Row(window, 1).last(), QStringLiteral("1+1+I[852998224726[BIA[0[1[2"));
            // Caio has a PIS and a CPF that differ: the PIS is used and there is nothing to warn
            // about.
            EXPECT_EQ(Row(window, 2)[1], QString());
            EXPECT_EQ(window.Counts()->text(), QStringLiteral("A IMPORTAR: 3    IGNORADAS: 0"));
            // The choice outlives the window, so without this line the next import window would
            // offer form 9. The three records do not depend on it, each row having something in
            // its PIS column.
            window.CpfFormBox()->setCurrentIndex(0);
            QTest::keyClick(&window, Qt::Key_Return);
        },
        true);
    EXPECT_EQ(ListBytes(),
              "1+1+I[012345678900[MARIA APARECIDA DOS SANTOS OLIVEIRA DE ALBUQUERQUE[0[1[1\r\n"
              "1+1+I[852998224726[BIA[0[1[2\r\n"
              "1+1+I[011111111116[CAIO[0[1[3\r\n");
    ASSERT_EQ(modal.Boxes().size(), 1U);
    EXPECT_EQ(
        modal.Boxes()[0].Text,
        QStringLiteral("COLABORADORES IMPORTADOS: 3\n"
                       "TIPO DAS LINHAS: INCLUSÃO\n"
                       "COM AVISO: 2\n"
                       "LINHA 2 DA PLANILHA, LINHA 1 DA LISTA: AVISO: NOME COM 58 CARACTERES, "
                       "GRAVADO COM 50: Maria Aparecida dos Santos Oliveira de Albuquerque "
                       "Moreira\n"
                       "LINHA 3 DA PLANILHA, LINHA 2 DA LISTA: AVISO: O PIS É O CPF DA "
                       "PESSOA: USADA A FORMA 8"));
}

// A name spelled with letters the clock lacks comes in with the nearest ones it has, told which;
// a row with a character that has none is refused as it would be typed.
TEST_F(ImportTest, LettersTheClockLacksComeInAsTheNearestLettersWithAWarning) {
    const QString path = Write(QStringLiteral("nomes.csv"),
                               QStringLiteral("NOME;PIS;MATRICULA\r\n"
                                              "Marko Osi\u0107;12345678900;\u015E1\r\n"
                                              "\u0106iro da Silvi\u0107;11111111116;2\r\n"
                                              "\u0141ukasz Osi\u0107;52998224725;3\r\n")
                                   .toUtf8());
    Import(
        path,
        [](ui::TImportWindow& window) {
            // One warning per field, joined by "; ". In the name the warning quotes the changed
            // word alone, "Osić", without "Marko".
            EXPECT_EQ(Row(window, 0)[1], QStringLiteral("AVISO: NOME: \"Osi\u0107\" GRAVADO COMO "
                                                        "\"OSIC\"; AVISO: MATRICULA: \"\u015E1\" "
                                                        "GRAVADO COMO \"S1\""));
            // The ć of this name could be replaced, but the Ł decides: the row is refused and the
            // replacement is not mentioned.
            EXPECT_EQ(Row(window, 2)[1],
                      QStringLiteral("NOME: O CARACTERE \"\u0141\" NÃO EXISTE NO RELÓGIO"));
            EXPECT_EQ(window.Counts()->text(), QStringLiteral("A IMPORTAR: 2    IGNORADAS: 1"));
            QTest::keyClick(&window, Qt::Key_Return);
        },
        true);
    EXPECT_EQ(ListBytes(), "1+1+I[012345678900[MARKO OSIC[0[1[S1\r\n"
                           "1+1+I[011111111116[CIRO DA SILVIC[0[1[2\r\n");
    ASSERT_EQ(modal.Boxes().size(), 1U);
    // When several words of a name change, the quote runs from the first to the last of them with
    // the unchanged "da" between: "Ćiro da Silvić".
    EXPECT_EQ(modal.Boxes()[0].Text,
              QStringLiteral("COLABORADORES IMPORTADOS: 2\n"
                             "TIPO DAS LINHAS: INCLUSÃO\n"
                             "COM AVISO: 2\n"
                             "LINHA 2 DA PLANILHA, LINHA 1 DA LISTA: AVISO: NOME: \"Osi\u0107\" "
                             "GRAVADO COMO \"OSIC\"; AVISO: MATRICULA: \"\u015E1\" GRAVADO "
                             "COMO \"S1\"\n"
                             "LINHA 3 DA PLANILHA, LINHA 2 DA LISTA: AVISO: NOME: \"\u0106iro da "
                             "Silvi\u0107\" GRAVADO COMO \"CIRO DA SILVIC\"\n"
                             "LINHAS IGNORADAS: 1\n"
                             "LINHA 4 DA PLANILHA: NOME: O CARACTERE \"\u0141\" NÃO EXISTE NO "
                             "RELÓGIO"));
}

} // namespace
} // namespace morvela::test

namespace morvela::test {
namespace {

// A sheet long enough that reading and checking it takes the program a while: its progress bar
// shows at once, and CANCELAR comes while the work still runs.
QByteArray LongSheet() {
    constexpr int kRows = 400'000;
    QByteArray bytes("NOME;PIS;MATRICULA\r\n");
    // The longest row, with a number of six digits, takes 32 bytes: 5 + 6 + 1 + 11 + 1 + 6 + 2.
    // The shorter rows leave ample room for the header, so the buffer does not grow while the
    // sheet is built.
    bytes.reserve(kRows * 32);
    for (int n = 1; n <= kRows; ++n) {
        // The PIS is the same in all the rows, since the tests cancel the reading and import none
        // of them; the length is what matters.
        bytes += "FUNC " + QByteArray::number(n) + ";12345678900;" + QByteArray::number(n) + "\r\n";
    }
    return bytes;
}

// ShowProgressAfter is a static of the model, shared by all the windows of the program, so it is
// set for these tests and put back after them. Tests that open a small sheet first raise it again
// themselves.
class LongImportTest : public ImportTest {
protected:
    void SetUp() override {
        ImportTest::SetUp();
        ui::TSheetModel::ShowProgressAfter = std::chrono::milliseconds(0);
    }
    void TearDown() override {
        // Back to half a second, so that tests run later in the same program do not meet a
        // progress bar they have queued no answer for.
        ui::TSheetModel::ShowProgressAfter = std::chrono::milliseconds(500);
        ImportTest::TearDown();
    }
    // The next progress bar that `driver` meets: its label is recorded, then its CANCELAR clicked.
    void CancelProgress(TModalDriver& driver) {
        // The callback runs while the bar is up and writes into the fixture, since the dialog
        // itself may not be read once the work has been canceled.
        driver.ThenCancelProgress(
            [this](QProgressDialog& dialog) { progressLabel = dialog.labelText(); });
    }
    QString progressLabel;
};

// Does not use Import(), which queues an answer for the import window: that window must not open
// here, and the queued step would be left without one.
TEST_F(LongImportTest, CancelWhileTheSheetIsReadOpensNoImportWindow) {
    const QString path = Write(QStringLiteral("longa.csv"), LongSheet());
    modal.ThenSaveAs(path);
    CancelProgress(modal);
    form->Edit1->setFocus();
    Key(Qt::Key_I, Qt::ControlModifier);
    // All the queued steps were met, so the progress bar did show; without this check a reading
    // too quick to cancel would go unnoticed.
    EXPECT_TRUE(modal.AllAnswered());
    EXPECT_EQ(progressLabel, QStringLiteral("LENDO E CONFERINDO AS LINHAS DA PLANILHA..."));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(ListBytes(), "");
}

// The import window closed while pasted cells are read: the reading stops, the preview keeps the
// sheet it showed, and nothing reaches the list.
TEST_F(LongImportTest, ClosingTheWindowWhilePastedCellsAreReadImportsNothing) {
    // kSheet is opened with the normal delay: with no delay, its own progress bar could come up
    // first and be taken for the import window. The delay goes to zero just before COLAR.
    ui::TSheetModel::ShowProgressAfter = std::chrono::milliseconds(500);
    bool closed = false;
    Import(Write(QStringLiteral("folha.csv"), kSheet), [&closed](ui::TImportWindow& window) {
        QGuiApplication::clipboard()->setText(
            QString::fromLatin1(LongSheet()).replace(QLatin1Char(';'), QLatin1Char('\t')));
        ui::TSheetModel::ShowProgressAfter = std::chrono::milliseconds(0);
        TModalDriver inWindow(&window);
        // The window is rejected from inside the reading that its own COLAR button started, so the
        // click below is still running when the window closes. The window object has to outlive
        // that, as the checks after the click still use it.
        inWindow.Then([&window](QWidget* widget) {
            ASSERT_NE(qobject_cast<QProgressDialog*>(widget), nullptr) << "no progress bar";
            window.reject();
        });
        QTest::mouseClick(window.PasteButton(), Qt::LeftButton);
        EXPECT_TRUE(inWindow.AllAnswered());
        closed = !window.isVisible();
        // Four rows are those of folha.csv: a reading that stops halfway must not leave part of
        // the pasted cells in the model.
        EXPECT_EQ(window.Table()->model()->rowCount(), 4);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    });
    EXPECT_TRUE(closed);
    // The window is already closed when the callback ends, so the fixture does not reject it
    // again, and no summary box was queued or shown.
    EXPECT_TRUE(modal.AllAnswered());
    EXPECT_TRUE(modal.Boxes().empty());
    EXPECT_EQ(ListBytes(), "");
}

// Long cells pasted with COLAR, canceled: the preview keeps the sheet it showed, and IMPORTAR
// imports that sheet.
TEST_F(LongImportTest, CancelWhilePastedCellsAreReadKeepsThePreview) {
    ui::TSheetModel::ShowProgressAfter = std::chrono::milliseconds(500);
    Import(
        Write(QStringLiteral("folha.csv"), kSheet),
        [this](ui::TImportWindow& window) {
            // Taken before the paste, to be compared after the cancel.
            const QString counts = window.Counts()->text();
            const QString separator = window.SeparatorBox()->currentText();
            QGuiApplication::clipboard()->setText(
                QString::fromLatin1(LongSheet()).replace(QLatin1Char(';'), QLatin1Char('\t')));
            ui::TSheetModel::ShowProgressAfter = std::chrono::milliseconds(0);
            // A driver of its own: the fixture's is busy answering the import window.
            TModalDriver inWindow(&window);
            CancelProgress(inWindow);
            QTest::mouseClick(window.PasteButton(), Qt::LeftButton);
            EXPECT_TRUE(inWindow.AllAnswered());
            EXPECT_EQ(progressLabel, QStringLiteral("LENDO E CONFERINDO AS LINHAS DA PLANILHA..."));
            EXPECT_EQ(window.Table()->model()->rowCount(), 4);
            EXPECT_EQ(window.Counts()->text(), counts);
            // A paste carried through would have set TABULAÇÃO and disabled the encoding box. Both
            // staying as they were shows that the file is still the source, and that the boxes are
            // not changed before the reading ends.
            EXPECT_EQ(window.SeparatorBox()->currentText(), separator);
            EXPECT_TRUE(window.EncodingBox()->isEnabled());
            QTest::keyClick(&window, Qt::Key_Return);
        },
        true);
    EXPECT_TRUE(modal.AllAnswered());
    EXPECT_EQ(modal.Boxes().size(), 1U);
    const std::string list = ListBytes();
    // João and Caio, the two good rows of kSheet, each with its line break: Return imported the
    // sheet on show and nothing of the canceled one.
    EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 2);
}

} // namespace
} // namespace morvela::test
