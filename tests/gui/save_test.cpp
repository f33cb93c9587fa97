// GRAVAR: the instruction, the save dialog, the file's bytes, and what the operator is told.
#include "form_fixture.h"

#include "application.h"
#include "edit.h"
#include "memo.h"
#include "push_button.h"
#include "radio_group.h"
#include "save_dialog.h"

#include <QCheckBox>
#include <QFile>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>

namespace morvela::test {
namespace {

const QString kPrismaInstruction =
    QStringLiteral("ATENÇÃO:\n\nHENRY PRISMA: Criar pasta \"prisma\" dentro do PEN DRIVE e gravar "
                   "o arquivo dentro.");
const QString kSuperFacilInstruction = QStringLiteral(
    "ATENÇÃO:\n\nHENRY PRISMA SUPER FACIL: Gravar o arquivo dentro da RAIZ do PEN DRIVE");
const QString kSaved = QStringLiteral("ARQUIVO SALVO COM SUCESSO EM: ");
// The dialog shows file types by their labels alone.
const QString kPrismaType = QStringLiteral("PRISMA");
const QString kAllType = QStringLiteral("TODOS");

class SaveTest : public FormTest {
protected:
    [[nodiscard]] QString PathOf(const QString& name) const { return dir_.filePath(name); }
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
    EXPECT_EQ(expected.size(), 86);
    EXPECT_EQ(Read(path), expected);

    ASSERT_EQ(modal.Boxes().size(), 2U);
    EXPECT_EQ(modal.Boxes()[0].text, kPrismaInstruction);
    EXPECT_EQ(modal.Boxes()[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(modal.Boxes()[1].text, kSaved + path);
    EXPECT_EQ(modal.Boxes()[1].title, QStringLiteral("MORVELA"));
    ASSERT_EQ(modal.Dialogs().size(), 1U);
    EXPECT_EQ(modal.Dialogs()[0].first, QStringLiteral("prisma_colaborador.txt"));
    EXPECT_EQ(modal.Dialogs()[0].second, kPrismaType);

    EXPECT_EQ(ListBytes(), before) << "saving changes nothing in the list";
    EXPECT_EQ(Focus(), form->Button3);
    EXPECT_EQ(form->SaveDialog1->FileName(), path);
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
    EXPECT_EQ(modal.Boxes()[0].text, kSuperFacilInstruction);
    EXPECT_EQ(modal.Boxes()[2].text, kSuperFacilInstruction);
    EXPECT_EQ(modal.Boxes()[3].text, kSuperFacilInstruction);
    EXPECT_EQ(modal.Boxes()[4].text, kSaved + PathOf(QStringLiteral("b")));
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
    EXPECT_EQ(modal.Boxes()[1].text, kSaved + path);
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
    EXPECT_EQ(error.title, QStringLiteral("MORVELA"));
    EXPECT_EQ(error.icon, QMessageBox::Critical);
    EXPECT_EQ(error.text, QStringLiteral("Cannot create file \"") + path +
                              QStringLiteral("\". No such file or directory."));
    EXPECT_EQ(error.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(ListBytes(), before);
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("BIA"));
    EXPECT_EQ(Focus(), form->Button3);
    EXPECT_EQ(form->SaveDialog1->FileTypeIndex(), 2) << "the confirmed file type is kept";

    // The program goes on: the same list saves on the next try.
    Save(PathOf(QStringLiteral("ok.txt")));
    EXPECT_EQ(Read(PathOf(QStringLiteral("ok.txt"))), QByteArray::fromStdString(before));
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
    bool after = false;
    platform::Guarded(nullptr, [&] {
        throw std::runtime_error("Stream write error");
        after = true; // NOLINT: never reached
    });
    EXPECT_FALSE(after);
    ASSERT_EQ(modal.Boxes().size(), 1U);
    EXPECT_EQ(modal.Boxes()[0].text, QStringLiteral("Stream write error."));
    EXPECT_EQ(modal.Boxes()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(modal.Boxes()[0].title, QStringLiteral("MORVELA"));
}

} // namespace
} // namespace morvela::test
