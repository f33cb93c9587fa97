// What the fields and the list accept as the operator types or pastes.
#include "form_fixture.h"

#include "edit.h"
#include "memo.h"
#include "push_button.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>

#include <QScrollBar>
#include <string_view>

#include <functional>
#include <vector>

namespace morvela::test {
namespace {

using EntryTest = FormTest;

void Paste(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    Key(Qt::Key_V, Qt::ControlModifier);
}

// Text dragged from another program and dropped in the middle of `target`: Qt takes a drop only
// where the drag entered first.
void Drop(QWidget* target, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPoint middle = target->rect().center();
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(middle), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
}

// Text an input method commits into the focused control.
void Commit(const QString& text) {
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(Focus(), &event);
}

// The ways text reaches a control besides single key presses. A drop lands where it is let
// go, the middle of the control, past the end of a short text; the others at the caret.
struct TRoute {
    const char* name;
    std::function<void(QWidget*, const QString&)> put;
    bool atCaret;
};

const TRoute kRoutes[] = {
    {"paste", [](QWidget*, const QString& text) { Paste(text); }, true},
    {"drop", [](QWidget* target, const QString& text) { Drop(target, text); }, false},
    {"input method", [](QWidget*, const QString& text) { Commit(text); }, true},
};

TEST_F(EntryTest, NomeTurnsEveryLetterIntoACapitalAsTyped) {
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("joana exemplo"), QStringLiteral("JOANA EXEMPLO")},
        {QStringLiteral("ação çãé üñ"), QStringLiteral("AÇÃO ÇÃÉ ÜÑ")},
        {QStringLiteral("šœžÿ"), QStringLiteral("ŠŒŽŸ")},
        {QStringLiteral("ßµ 1+"), QStringLiteral("ßµ 1+")}, // no single capital in the code page
    };
    for (const auto& [typed, shown] : cases) {
        form->Edit1->clear();
        Click(form->Edit1);
        Type(typed);
        EXPECT_EQ(form->Edit1->text(), shown) << typed.toStdString();
        form->Edit1->clear();
        Paste(typed);
        EXPECT_EQ(form->Edit1->text(), shown) << "pasted " << typed.toStdString();
    }
}

TEST_F(EntryTest, PisAndMatriculaKeepTheCaseTyped) {
    Fill(QStringLiteral("x"), QStringLiteral("ab 12"), QStringLiteral("a7"));
    EXPECT_EQ(form->Edit2->text(), QStringLiteral("0000000ab 12"));
    EXPECT_EQ(form->Edit3->text(), QStringLiteral("a7"));
}

TEST_F(EntryTest, FieldsTakeNoMoreThanTheirLimitTypedOrPasted) {
    struct Case {
        platform::TEdit* field;
        int limit;
    };
    for (const Case& c : {Case{form->Edit1, 50}, Case{form->Edit2, 12}, Case{form->Edit3, 8}}) {
        Click(c.field);
        Type(QString(c.limit + 1, QLatin1Char('7')));
        EXPECT_EQ(c.field->text(), QString(c.limit, QLatin1Char('7')));
        c.field->clear();
        Paste(QString(c.limit + 5, QLatin1Char('8')));
        EXPECT_EQ(c.field->text(), QString(c.limit, QLatin1Char('8')));
    }
}

// The operator hears what a field refuses: a character past its limit, typed or pasted, as a
// character it may not hold.
TEST_F(EntryTest, WhatAFieldRefusesBeeps) {
    struct Case {
        platform::TEdit* field;
        int limit;
    };
    for (const Case& c : {Case{form->Edit1, 50}, Case{form->Edit2, 12}, Case{form->Edit3, 8}}) {
        const std::string name = c.field->objectName().toStdString();
        Click(c.field);
        QSignalSpy refused(c.field, &platform::TEdit::Refused);
        Type(QString(c.limit, QLatin1Char('7')));
        EXPECT_EQ(refused.count(), 0) << name;
        Type(QStringLiteral("7"));
        EXPECT_EQ(c.field->text(), QString(c.limit, QLatin1Char('7'))) << name;
        EXPECT_EQ(refused.count(), 1) << name;
        Key(Qt::Key_Backspace);
        Type(QStringLiteral("8"));
        EXPECT_EQ(refused.count(), 1) << name << ": the last place is free again";

        c.field->clear();
        Paste(QString(c.limit, QLatin1Char('8')));
        EXPECT_EQ(refused.count(), 1) << name << ": a paste that fits";
        c.field->clear();
        Paste(QString(c.limit + 5, QLatin1Char('8')));
        EXPECT_EQ(c.field->text(), QString(c.limit, QLatin1Char('8'))) << name;
        EXPECT_EQ(refused.count(), 2) << name;

        c.field->clear();
        Type(QStringLiteral("1[2"));
        EXPECT_EQ(c.field->text(), QStringLiteral("12")) << name;
        EXPECT_EQ(refused.count(), 3) << name;
        c.field->clear();
    }
}

TEST_F(EntryTest, CharactersWithoutAWindows1252ByteAreRefused) {
    Click(form->Edit1);
    Type(QStringLiteral("jo中ão"));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("JOÃO"));
    Click(form->Edit3);
    Paste(QStringLiteral("1€2\U0001F600"));
    EXPECT_EQ(form->Edit3->text(), QStringLiteral("1€2"));

    Click(form->Memo1->viewport());
    Type(QStringLiteral("a中b"));
    Paste(QStringLiteral("c\u0100d"));
    EXPECT_EQ(ListBytes(), "abcd");
}

// A "[" would add a field to the record and shift every later one; a control character (a tab
// from a spreadsheet cell, an escape) has no place in a record. "+" is an ordinary character.
TEST_F(EntryTest, FieldsRefuseTheSeparatorAndControlCharactersWhateverTheRoute) {
    const QString put = QStringLiteral("A[B\tC\u0001D\u000BE\u000CF\u001BG\u007FH+");
    const QString kept = QStringLiteral("ABCDEFGH+");
    struct Case {
        platform::TEdit* TForm1::*field;
        QString shown;
    };
    const Case cases[] = {
        {&TForm1::Edit1, kept}, {&TForm1::Edit2, kept}, {&TForm1::Edit3, kept.left(8)}};
    const auto typed = [](QWidget*, const QString& text) {
        Type(text);
    };
    std::vector<TRoute> routes(std::begin(kRoutes), std::end(kRoutes));
    routes.push_back({"typed", typed, true});
    for (const TRoute& route : routes) {
        for (const Case& c : cases) {
            platform::TEdit* field = (*form).*(c.field);
            field->clear();
            field->setFocus(Qt::OtherFocusReason);
            route.put(field, put);
            EXPECT_EQ(field->text(), c.shown)
                << route.name << " " << field->objectName().toStdString();
        }
    }

    // A spreadsheet row pasted into NOME: its tabs go, the cells run together.
    form->Edit1->clear();
    form->Edit1->setFocus(Qt::OtherFocusReason);
    Paste(QStringLiteral("ana\t123\t7"));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("ANA1237"));
    // The program's own setText goes through the same rule.
    form->Edit3->setText(QStringLiteral("1[2\t3"));
    EXPECT_EQ(form->Edit3->text(), QStringLiteral("123"));
}

// The list's lines hold the separator, but never a control character other than a line break.
// A tab in a paste or a drop is cells from a spreadsheet, for the import window (CellsTest).
TEST_F(EntryTest, ListRefusesControlCharactersButLineBreaksWhateverTheRoute) {
    const QString put = QStringLiteral("a\tb\u0001c\u001Bd\u007Fe[f+g\u000Bh\u000Ci");
    Click(form->Memo1->viewport());
    Type(put);
    EXPECT_EQ(ListBytes(), "abcde[f+ghi") << "typed";
    for (const TRoute& route : kRoutes) {
        form->Memo1->clear();
        const bool cells = std::string_view(route.name) != "input method";
        const QString routed = cells ? QString(put).replace(QLatin1Char('\t'), QChar(0x2)) : put;
        route.put(form->Memo1->viewport(), routed + QStringLiteral("\r\nj"));
        EXPECT_EQ(ListBytes(), "abcde[f+ghi\r\nj") << route.name;
    }
    form->Memo1->clear();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form->Memo1);
    ASSERT_NE(list, nullptr);
    list->editableTextInterface()->insertText(0, QStringLiteral("x\ty"));
    EXPECT_EQ(ListBytes(), "xy") << "assistive tool";
}

// As in a single-line field of the system: what follows the first line break is not taken.
TEST_F(EntryTest, FieldTakesTextOnlyUpToItsFirstLineBreakWhateverTheRoute) {
    struct Case {
        platform::TEdit* TForm1::*field;
        QString before; // in the field, the caret after its first character
        QString put;
        QString shown;
        QString shownDropped;
    };
    const Case cases[] = {
        {&TForm1::Edit1, QString(), QStringLiteral("Joao Silva\nsecond line"),
         QStringLiteral("JOAO SILVA"), QStringLiteral("JOAO SILVA")},
        {&TForm1::Edit2, QString(), QStringLiteral("12345678901\n"), QStringLiteral("12345678901"),
         QStringLiteral("12345678901")},
        {&TForm1::Edit3, QString(), QStringLiteral("4321\r\n"), QStringLiteral("4321"),
         QStringLiteral("4321")},
        {&TForm1::Edit3, QString(), QStringLiteral("43\r21"), QStringLiteral("43"),
         QStringLiteral("43")},
        {&TForm1::Edit3, QString(), QStringLiteral("\r\n4321"), QString(), QString()},
        {&TForm1::Edit1, QStringLiteral("AB"), QStringLiteral("x\ny"), QStringLiteral("AXB"),
         QStringLiteral("ABX")},
        {&TForm1::Edit3, QStringLiteral("19"), QStringLiteral("2\u2029 3"), QStringLiteral("129"),
         QStringLiteral("192")},
    };
    for (const TRoute& route : kRoutes) {
        for (const Case& c : cases) {
            platform::TEdit* field = (*form).*(c.field);
            field->setText(c.before);
            field->setFocus(Qt::OtherFocusReason);
            field->setCursorPosition(c.before.isEmpty() ? 0 : 1);
            route.put(field, c.put);
            EXPECT_EQ(field->text(), route.atCaret ? c.shown : c.shownDropped)
                << route.name << " " << field->objectName().toStdString() << " "
                << c.put.toStdString();
            field->clear();
        }
    }
}

TEST_F(EntryTest, FieldSetByTheProgramHoldsNoLineBreak) {
    form->Edit1->setText(QStringLiteral("Ana\r\nBia"));
    EXPECT_EQ(form->Edit1->text(), QStringLiteral("ANA"));
    form->Edit3->setText(QStringLiteral("\n7"));
    EXPECT_EQ(form->Edit3->text(), QString());
}

// Characters the field refuses take no room: the limit counts what is kept.
TEST_F(EntryTest, PasteDropsRefusedCharactersBeforeTheLimitCuts) {
    struct Case {
        platform::TEdit* TForm1::*field;
        QString put;
        QString shown;
    };
    const Case cases[] = {
        {&TForm1::Edit1, QStringLiteral("\U0001F600\U0001F600") + QString(55, QLatin1Char('b')),
         QString(50, QLatin1Char('B'))},
        {&TForm1::Edit2, QStringLiteral("\u200B\u200B\u200B123456789012345"),
         QStringLiteral("123456789012")},
        {&TForm1::Edit3, QStringLiteral("1\u4E2D2\u4E2D3\u4E2D4\u4E2D5678\u4E2D9"),
         QStringLiteral("12345678")},
    };
    for (const TRoute& route : kRoutes) {
        for (const Case& c : cases) {
            platform::TEdit* field = (*form).*(c.field);
            field->clear();
            field->setFocus(Qt::OtherFocusReason);
            route.put(field, c.put);
            EXPECT_EQ(field->text(), c.shown) << route.name << " " << c.put.toStdString();
        }
    }
}

// The PIS field's context menu paste, as the operator chooses it.
void MenuPaste(QWidget* field, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                            field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(field, &event);
    QMenu* menu = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        return menu != nullptr;
    })) << "no context menu";
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QStringLiteral("edit-paste")) {
            menu->close();
            action->trigger();
            return;
        }
    }
    ADD_FAILURE() << "no paste in the field's menu";
}

// A PIS or a CPF copied from a document comes with its dots and dashes: a paste or a drop into
// PIS takes its digits, then the limit. Other text, and what is typed, go in as ever.
TEST_F(EntryTest, PisTakesANumberPastedWithDotsDashesOrBlanksByItsDigits) {
    struct Case {
        QString before;
        QString put;
        QString shown;
        bool refused;
    };
    const Case cases[] = {
        {{}, QStringLiteral("123.45678.90-1"), QStringLiteral("12345678901"), false},
        {{}, QStringLiteral("079.539.009-20"), QStringLiteral("07953900920"), false},
        {{}, QStringLiteral(" 079 539 009 20 "), QStringLiteral("07953900920"), false},
        {{}, QStringLiteral("079.539.009-20\r\n"), QStringLiteral("07953900920"), false},
        {{}, QStringLiteral("0795/3900-920"), QStringLiteral("07953900920"), false},
        {{}, QStringLiteral("1234.5678.9012-345"), QStringLiteral("123456789012"), true},
        {QStringLiteral("12"), QStringLiteral("345.678.901-23"), QStringLiteral("123456789012"),
         true},
        // No number so written: as ever.
        {{}, QStringLiteral("12 ab"), QStringLiteral("12 ab"), false},
        {{}, QStringLiteral("-079.539"), QStringLiteral("-079.539"), false},
        {{}, QStringLiteral("079.539.009-"), QStringLiteral("079.539.009-"), false},
        {{}, QStringLiteral("PIS 079.539"), QStringLiteral("PIS 079.539"), false},
    };
    const TRoute routes[] = {
        kRoutes[0],
        kRoutes[1],
        {"menu", [](QWidget* field, const QString& text) { MenuPaste(field, text); }, true},
    };
    QSignalSpy refused(form->Edit2, &platform::TEdit::Refused);
    for (const TRoute& route : routes) {
        for (const Case& c : cases) {
            form->Edit2->setText(c.before);
            form->Edit2->setFocus(Qt::OtherFocusReason);
            form->Edit2->end(false);
            refused.clear();
            route.put(form->Edit2, c.put);
            EXPECT_EQ(form->Edit2->text(), c.shown) << route.name << " " << c.put.toStdString();
            EXPECT_EQ(refused.count(), c.refused ? 1 : 0)
                << route.name << " " << c.put.toStdString();
        }
    }

    // Typed, or committed by an input method, the characters go in one by one, as ever.
    const QString cpf = QStringLiteral("079.539.009-20");
    form->Edit2->clear();
    Type(cpf);
    EXPECT_EQ(form->Edit2->text(), cpf.left(12));
    form->Edit2->clear();
    Commit(cpf);
    EXPECT_EQ(form->Edit2->text(), cpf.left(12));
    // NOME and MATRICULA take a paste as ever.
    Click(form->Edit1);
    Paste(cpf);
    EXPECT_EQ(form->Edit1->text(), cpf);
    Click(form->Edit3);
    Paste(cpf);
    EXPECT_EQ(form->Edit3->text(), cpf.left(8));
}

// Zero-width and other format characters, private use and emoji have no byte in the list file.
TEST_F(EntryTest, ListRefusesEveryCharacterWithoutAWindows1252ByteWhateverTheRoute) {
    const QString refused[] = {
        QStringLiteral("\u200B"), QStringLiteral("\u200D"),     QStringLiteral("\uFEFF"),
        QStringLiteral("\uE000"), QStringLiteral("\U0001F600"), QStringLiteral("\u4E2D"),
        QStringLiteral("\u0100"), QStringLiteral("\u0085"),
    };
    Click(form->Memo1->viewport());
    for (const QString& ch : refused) {
        Type(QStringLiteral("a") + ch + QStringLiteral("b"));
        EXPECT_EQ(ListBytes(), "ab") << "typed U+" << ch.toUcs4().value(0);
        for (const TRoute& route : kRoutes) {
            form->Memo1->clear();
            route.put(form->Memo1->viewport(), QStringLiteral("c") + ch + QStringLiteral("\nd"));
            EXPECT_EQ(ListBytes(), "c\r\nd") << route.name << " U+" << ch.toUcs4().value(0);
        }
        form->Memo1->clear();
    }
}

// Assistive tools write into the document directly, past every key and clipboard handler.
TEST_F(EntryTest, ListRefusesForeignCharactersInsertedByAssistiveTools) {
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(form->Memo1);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->editableTextInterface(), nullptr);
    list->editableTextInterface()->insertText(0, QStringLiteral("x\u200By\U0001F600z\u00E7"));
    EXPECT_EQ(ListBytes(), "xyz\xE7");

    // What is left of the list saves and takes appended lines as ever.
    Fill(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2"));
    Click(form->Button1);
    EXPECT_EQ(ListBytes(), "xyz\xE7\r\n1+1+I[000000000001[A[0[1[2");
}

TEST_F(EntryTest, ListLineBreaksAreCrLfWhateverWasTypedOrPasted) {
    Click(form->Memo1->viewport());
    Type(QStringLiteral("one"));
    Key(Qt::Key_Return);
    Type(QStringLiteral("two"));
    Key(Qt::Key_Return, Qt::ShiftModifier);
    Paste(QStringLiteral("three\nfour\rfive\r\nsix"));
    EXPECT_EQ(ListBytes(), "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix");
    Key(Qt::Key_Tab);
    EXPECT_EQ(Focus(), form->Edit1) << "Tab leaves the list";
    EXPECT_EQ(ListBytes(), "one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nsix");
}

TEST_F(EntryTest, AppendAfterHandEditsFollowsTheLineBreakRule) {
    Click(form->Memo1->viewport());
    Type(QStringLiteral("hand"));
    Fill(QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("2"));
    Click(form->Button1);
    Fill(QStringLiteral("B"), QStringLiteral("3"), QStringLiteral("4"));
    Click(form->Button1);
    EXPECT_EQ(ListBytes(), "hand\r\n1+1+I[000000000001[A[0[1[2\r\n1+1+I[000000000003[B[0[1[4");

    Click(form->Memo1->viewport());
    Key(Qt::Key_End, Qt::ControlModifier);
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    Fill(QStringLiteral("C"), QStringLiteral("5"), QStringLiteral("6"));
    Click(form->Button1);
    EXPECT_EQ(ListBytes(), "hand\r\n1+1+I[000000000001[A[0[1[2\r\n1+1+I[000000000003[B[0[1[4\r\n"
                           "\r\n1+1+I[000000000005[C[0[1[6\r\n");
}

TEST_F(EntryTest, LongLineStaysOneLineAndTheListScrollsSideways) {
    Click(form->Memo1->viewport());
    Type(QString(200, QLatin1Char('x')));
    EXPECT_EQ(form->Memo1->document()->lineCount(), 1);
    EXPECT_GT(form->Memo1->horizontalScrollBar()->value(), 0);
}

} // namespace
} // namespace morvela::test
