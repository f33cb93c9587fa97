// What a screen reader finds in the window: every control's name, description and role, read
// through Qt's accessibility interface as assistive technology reads them.
#include "form_fixture.h"

#include "edit.h"
#include "radio_group.h"

#include <QAccessible>
#include <QCheckBox>
#include <QRadioButton>

#include <functional>

namespace morvela::test {
namespace {

// Holds what one control speaks. The three values are compared and printed together, so one failed
// expectation shows them all.
struct TSpoken {
    QString name;
    QString description;
    QAccessible::Role role;
};

// Reads straight from the interface without a null check, so callers must pass a real one: the
// widget overload tests for null first and Walk hands on non-null children only.
TSpoken Spoken(QAccessibleInterface* control) {
    return {control->text(QAccessible::Name), control->text(QAccessible::Description),
            control->role()};
}

// A widget without an interface fails the test here and yields an empty TSpoken. The caller's
// comparison then fails too, since every expected row has a name, and nothing dereferences the
// null.
TSpoken Spoken(QWidget* widget) {
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(widget);
    if (control == nullptr) {
        ADD_FAILURE() << "no accessible interface for " << widget->objectName().toStdString();
        return {};
    }
    return Spoken(control);
}

// GoogleTest finds this by argument lookup and calls it when an EXPECT_EQ on TSpoken fails.
// Without it the message would be a dump of raw bytes. The role prints as its number.
void PrintTo(const TSpoken& spoken, std::ostream* out) {
    *out << "{\"" << spoken.name.toStdString() << "\", \"" << spoken.description.toStdString()
         << "\", role " << spoken.role << '}';
}

bool operator==(const TSpoken& a, const TSpoken& b) {
    return a.name == b.name && a.description == b.description && a.role == b.role;
}

// One row per control, found by object name. The texts are plain UTF-8 literals that become
// QStrings with fromUtf8 inside the test, because fromLatin1 would break the accents in them.
struct TExpectedSpoken {
    const char* control;
    const char* name;
    const char* description;
    QAccessible::Role role;
};

// The order of rows is free, since each control is looked up by name. A new control missing from
// this table goes unnoticed by the table's test; the walk over focusable controls at the end is
// what catches it.
const TExpectedSpoken kControls[] = {
    {"Edit1", "NOME", "Nome do colaborador, até 50 caracteres, em maiúsculas",
     QAccessible::EditableText},
    {"Edit2", "PIS",
     "PIS do colaborador, até 12 caracteres; completado com zeros à esquerda ao sair do campo",
     QAccessible::EditableText},
    {"Edit3", "MATRICULA", "Matrícula do colaborador, até 8 caracteres", QAccessible::EditableText},
    {"RadioGroup1", "TIPO", "Operação que o relógio fará com o colaborador", QAccessible::Grouping},
    {"CheckBox1", "VERIFICA DIGITAL",
     "Marcado, o relógio confere a impressão digital do colaborador", QAccessible::CheckBox},
    {"Button1", "GERAR", "Acrescenta o colaborador ao fim da lista e limpa os campos",
     QAccessible::Button},
    {"Button3", "GRAVAR", "Grava a lista no arquivo que o relógio importa do pen drive",
     QAccessible::Button},
    {"Button2", "LIMPAR", "Apaga a lista inteira, sem perguntar", QAccessible::Button},
    {"RadioGroup2", "RELOGIO",
     "Modelo do relógio: decide o nome do arquivo e onde gravá-lo no pen drive",
     QAccessible::Grouping},
    // Its caption is a single blank beside the glyph: the name must not come from it.
    {"BitBtn1", "AJUDA", "Mostra onde gravar o arquivo para cada modelo de relógio",
     QAccessible::Button},
    {"Memo1", "LISTA DE COLABORADORES",
     "Uma linha por colaborador, na ordem em que foram gerados; pode ser editada à mão",
     QAccessible::EditableText},
    // The labels are read as their text.
    {"Label1", "NOME", "", QAccessible::StaticText},
    {"Label2", "PIS", "", QAccessible::StaticText},
    {"Label3", "MATRICULA", "", QAccessible::StaticText},
    {"Label4", "CALVANDRINO S.A.", "", QAccessible::StaticText},
};

// The index is the one given to the group's Item(). No role is kept because the test expects
// RadioButton of every row.
struct TExpectedItem {
    const char* group;
    int index;
    const char* name;
    const char* description;
};

// Index 0 must stay the item checked in a fresh form: the test derives the expected checked state
// from the index alone.
const TExpectedItem kItems[] = {
    {"RadioGroup1", 0, "INCLUSÃO", "Incluir o colaborador no relógio"},
    {"RadioGroup1", 1, "EDIÇÃO", "Alterar os dados do colaborador no relógio"},
    {"RadioGroup1", 2, "EXCLUSÃO", "Excluir o colaborador do relógio"},
    {"RadioGroup2", 0, "PRISMA",
     "HENRY PRISMA: arquivo prisma_colaborador.txt, na pasta prisma do pen drive"},
    {"RadioGroup2", 1, "PRISMA S.F.",
     "HENRY PRISMA SUPER FACIL: arquivo rep_colaborador.txt, na raiz do pen drive"},
};

// Every interface below `root` in the accessibility tree, as a screen reader walks it.
void Walk(QAccessibleInterface* root, const std::function<void(QAccessibleInterface*)>& visit) {
    // Depth first, each child visited before its own children. The root itself is not visited, so
    // a caller that wants it must look at it separately.
    for (int i = 0; i < root->childCount(); ++i) {
        // A null child is skipped, with whatever might hang below it, so visitors can use their
        // argument unchecked.
        if (QAccessibleInterface* child = root->child(i)) {
            visit(child);
            Walk(child, visit);
        }
    }
}

using AccessibilityTest = FormTest;

// A missing control stops the test, as there is nothing to read from it. A wrong text only records
// a failure, so one run lists every control that differs.
TEST_F(AccessibilityTest, EveryControlHasItsNameDescriptionAndRole) {
    for (const auto& expected : kControls) {
        auto* widget = form->findChild<QWidget*>(QString::fromLatin1(expected.control));
        ASSERT_NE(widget, nullptr) << expected.control;
        const TSpoken wanted{QString::fromUtf8(expected.name),
                             QString::fromUtf8(expected.description), expected.role};
        EXPECT_EQ(Spoken(widget), wanted) << expected.control;
    }
}

// The link is checked both ways, from the item up to its group and from the group down to the
// item, since a screen reader may move in either direction.
TEST_F(AccessibilityTest, RadioItemsAreSpokenAsChildrenOfTheirGroup) {
    for (const auto& expected : kItems) {
        auto* group = form->findChild<platform::TRadioGroup*>(QString::fromLatin1(expected.group));
        ASSERT_NE(group, nullptr) << expected.group;
        QAccessibleInterface* groupInterface = QAccessible::queryAccessibleInterface(group);
        ASSERT_NE(groupInterface, nullptr) << expected.group;
        QAccessibleInterface* item =
            QAccessible::queryAccessibleInterface(group->Item(expected.index));
        ASSERT_NE(item, nullptr) << expected.name;
        // Comparing pointers works because Qt keeps one interface per object and returns the same
        // one on each query.
        EXPECT_EQ(item->parent(), groupInterface) << expected.name;
        // indexOfChild gives -1 for an interface that is not a child.
        EXPECT_GE(groupInterface->indexOfChild(item), 0) << expected.name;
        const TSpoken wanted{QString::fromUtf8(expected.name),
                             QString::fromUtf8(expected.description), QAccessible::RadioButton};
        EXPECT_EQ(Spoken(item), wanted) << expected.group << ' ' << expected.index;
        EXPECT_EQ(item->state().checked, expected.index == 0) << expected.name;
    }
}

// The interfaces are fetched once and kept over the clicks, while state() is asked again each
// time. This proves that the state is computed from the live control and not stored when the
// interface was made.
TEST_F(AccessibilityTest, StatesFollowTheControls) {
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(form->CheckBox1);
    QAccessibleInterface* exclusao =
        QAccessible::queryAccessibleInterface(form->RadioGroup1->Item(2));
    ASSERT_NE(box, nullptr);
    ASSERT_NE(exclusao, nullptr);
    EXPECT_FALSE(box->state().checked);
    // A fresh form starts with the focus in Edit1. This has to be read before the clicks below,
    // which move the focus.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(form->Edit1)->state().focused);

    Click(form->CheckBox1);
    Click(form->RadioGroup1->Item(2));
    EXPECT_TRUE(box->state().checked);
    EXPECT_TRUE(exclusao->state().checked);
    // Choosing item 2 must also clear item 0, which the form starts with.
    EXPECT_FALSE(
        QAccessible::queryAccessibleInterface(form->RadioGroup1->Item(0))->state().checked);
    EXPECT_TRUE(exclusao->state().focused);
}

TEST_F(AccessibilityTest, WindowIsNamedAfterItsTitleAndDescribed) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("MORVELA"));
    EXPECT_EQ(window->text(QAccessible::Description),
              QStringLiteral("Lista de colaboradores para os relógios de ponto HENRY PRISMA e "
                             "PRISMA SUPER FACIL"));
}

// Whatever the tree holds that the keyboard can reach is spoken with a real name and a
// description: a control added later without them fails here.
TEST_F(AccessibilityTest, EverythingTheKeyboardReachesIsNamedAndDescribed) {
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form.get());
    ASSERT_NE(window, nullptr);
    // Without a count, a walk that found nothing would pass, as no expectation inside it would
    // run. Adding or removing a focusable control means changing the total checked at the end.
    int focusable = 0;
    Walk(window, [&focusable](QAccessibleInterface* control) {
        if (!control->state().focusable) {
            return;
        }
        ++focusable;
        const TSpoken spoken = Spoken(control);
        // Trimmed first, because a caption of one blank, as BitBtn1 has, is not empty yet says
        // nothing when spoken.
        EXPECT_FALSE(spoken.name.trimmed().isEmpty())
            << "role " << spoken.role << ", description \"" << spoken.description.toStdString()
            << '"';
        EXPECT_FALSE(spoken.description.isEmpty()) << spoken.name.toStdString();
    });
    // NOME, PIS, MATRICULA, three TIPO items, VERIFICA DIGITAL, three buttons, two RELOGIO
    // items, the help button and the list: the walk really reached them.
    EXPECT_EQ(focusable, 14);
}

} // namespace
} // namespace morvela::test
