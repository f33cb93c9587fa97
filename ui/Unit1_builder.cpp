/*
 * Turns the layout's rows into live Qt widgets. Each Make function looks up its row by name,
 * creates the widget as a child of the window and passes the row's name on as the object name.
 * PlaceControls finds the children again by that name, so the controls must be made before it
 * runs; a row whose widget does not exist is skipped. ApplyWindowLayout returns the font it chose,
 * and PlaceControls needs that same font so that window and controls scale alike.
 */
#include "Unit1_builder.h"

#include "Unit1_layout.h"
#include "click_focus.h"
#include "edit.h"
#include "memo.h"
#include "push_button.h"
#include "radio_group.h"
#include "save_dialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace morvela::ui {
namespace {

// Returns the control it was given, so that a Make function can wrap the `new` expression in it.
// Empty accessible texts are not set, which leaves Qt's own defaults in force.
template <typename Control> Control* Named(Control* control, const TControlLayout& row) {
    control->setObjectName(row.Name);
    if (!row.AccessibleName.isEmpty()) {
        control->setAccessibleName(row.AccessibleName);
    }
    if (!row.AccessibleDescription.isEmpty()) {
        control->setAccessibleDescription(row.AccessibleDescription);
    }
    if (row.Background || row.TextColor) {
        // Starting from the control's present palette changes only the roles the row names and
        // keeps the rest.
        QPalette palette = control->palette();
        if (row.Background) {
            // The memo's text area is filled with Base, while the other controls are filled with
            // Window, the role Opaque selects.
            const auto role = row.Kind == TControlKind::Memo ? QPalette::Base : QPalette::Window;
            palette.setColor(role, *row.Background);
        }
        if (row.TextColor) {
            palette.setColor(QPalette::WindowText, *row.TextColor);
        }
        control->setPalette(palette);
    }
    return control;
}

// Labels, radio groups and the check box paint their own background, the window's unless their
// row gives another.
template <typename Control> Control* Opaque(Control* control) {
    control->setBackgroundRole(QPalette::Window); // buttons would take the button colour
    control->setAutoFillBackground(true);
    return control;
}

// Used as it stands: the button's bounds are scaled with the font, the glyph is not.
constexpr int kHelpGlyphSize = 18;

// The fonts are sized for the screen the window opens on: its dots per inch and, since a bitmap
// font draws at one size only, its device pixel ratio.
platform::TLayoutFont ScreenLayoutFont(const QString& family) {
    // Qt returns null when no screen is attached; the font is then sized for 96 dots per inch, the
    // resolution the layout is written for.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? platform::LayoutFont(family, screen->logicalDotsPerInchY(),
                                                    screen->devicePixelRatio())
                             : platform::LayoutFont(family, 96.0);
}

} // namespace

platform::TLayoutFont WindowFont() {
    return ScreenLayoutFont(WindowLayout().FontFamily);
}

platform::TLayoutFont ApplyWindowLayout(QWidget& window) {
    const TWindowLayout& layout = WindowLayout();
    platform::TLayoutFont font = WindowFont();
    window.setObjectName(layout.Name);
    window.setWindowTitle(layout.Caption);
    window.setAccessibleDescription(layout.AccessibleDescription);
    window.setFont(font.Font);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, layout.Background);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    // The client size goes through the same scaling as the control bounds, as a rectangle at the
    // origin, so the controls keep fitting the window at other scales.
    window.setFixedSize(
        platform::ScaledRect(QRect(QPoint(), layout.ClientSize), font.Scale()).size());
    return font;
}

QLabel* MakeLabel(QWidget& window, const QString& name) {
    const TControlLayout& row = ControlLayout(name);
    auto* label = Opaque(Named(new QLabel(row.Caption, &window), row));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text keeps Qt from guessing that a caption is rich text and interpreting it.
    label->setTextFormat(Qt::PlainText);
    label->setMargin(0);
    return label;
}

platform::TEdit* MakeEdit(QWidget& window, const QString& name) {
    const TControlLayout& row = ControlLayout(name);
    return Named(new platform::TEdit(
                     &window, row.MaxLength,
                     {.UpperCase = row.UpperCase, .PastesNumberDigits = row.PastesNumberDigits}),
                 row);
}

platform::TRadioGroup* MakeRadioGroup(QWidget& window, const QString& name) {
    const TControlLayout& row = ControlLayout(name);
    auto* group =
        Opaque(Named(new platform::TRadioGroup(row.Caption, row.Items, row.Columns, &window), row));
    // Button i belongs to caption i and description i of the row. The group must not hold more
    // buttons than the row has captions, because at() requires a valid index; a description left
    // out becomes an empty string through value().
    for (qsizetype i = 0; i < group->Items().size(); ++i) {
        // The buttons inherit the group's palette, so a coloured group such as RadioGroup2 shows
        // its yellow behind them too.
        QRadioButton* item = Opaque(group->Items().at(i));
        item->setAccessibleName(row.Items.at(i));
        item->setAccessibleDescription(row.ItemDescriptions.value(i));
    }
    return group;
}

QCheckBox* MakeCheckBox(QWidget& window, const QString& name) {
    const TControlLayout& row = ControlLayout(name);
    auto* box = Opaque(Named(new QCheckBox(row.Caption, &window), row));
    box->setTristate(false);
    platform::TLeftClickFocus::Apply(box);
    return box;
}

platform::TButton* MakeButton(QWidget& window, const QString& name) {
    const TControlLayout& row = ControlLayout(name);
    return Named(new platform::TButton(row.Caption, &window), row);
}

platform::TButton* MakeHelpButton(QWidget& window, const QString& name) {
    platform::TButton* button = MakeButton(window, name);
    const TControlLayout& row = ControlLayout(name);
    button->setFont(ScreenLayoutFont(row.FontFamily).Font);
    QIcon glyph(QStringLiteral(":/icons/help-glyph.png"));
    // Without a picture of its own for the disabled state, QIcon would derive one from the normal
    // glyph.
    glyph.addFile(QStringLiteral(":/icons/help-glyph-disabled.png"), QSize(), QIcon::Disabled);
    button->setIcon(glyph);
    button->setIconSize(QSize(kHelpGlyphSize, kHelpGlyphSize));
    return button;
}

platform::TMemo* MakeMemo(QWidget& window, const QString& name, platform::TListDocument& list) {
    const TControlLayout& row = ControlLayout(name);
    return Named(new platform::TMemo(list, &window), row);
}

platform::TSaveDialog* MakeSaveDialog(QWidget& window, const QString& name) {
    const TControlLayout& row = ControlLayout(name);
    auto* dialog = new platform::TSaveDialog(row.FileTypes, &window);
    // Only the name is set here, since the dialog's row gives no colours or accessible texts.
    dialog->setObjectName(row.Name);
    return dialog;
}

// Works in two passes: the first places the controls and collects those that take the focus, the
// second links them in Tab order.
void PlaceControls(QWidget& window, const platform::TLayoutFont& font) {
    // Pointers to the rows stay valid, because the rows live in a static vector that does not
    // change.
    std::vector<const TControlLayout*> tabOrder;
    for (const TControlLayout& row : ControlLayouts()) {
        auto* control = window.findChild<QWidget*>(row.Name, Qt::FindDirectChildrenOnly);
        if (control == nullptr) {
            continue; // a component with no place in the window
        }
        control->setGeometry(platform::ScaledRect(row.Bounds, font.Scale()));
        if (auto* group = qobject_cast<platform::TRadioGroup*>(control)) {
            group->ArrangeItems(font.TextHeight);
        }
        if (row.TabOrder >= 0) {
            tabOrder.push_back(&row);
        }
    }
    // Sorting by number lets the rows stand in any order in the table.
    std::sort(tabOrder.begin(), tabOrder.end(),
              [](const auto* a, const auto* b) { return a->TabOrder < b->TabOrder; });

    QWidget* previous = nullptr;
    // Qt links Tab order in pairs, so each control is tied to the one before it and the first is
    // only remembered. After Edit3 the chain runs INCLUSÃO, EDIÇÃO, EXCLUSÃO, then CheckBox1.
    const auto chain = [&previous](QWidget* next) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, next);
        }
        previous = next;
    };
    for (const TControlLayout* row : tabOrder) {
        // Cannot be null: a row enters tabOrder only after its control was found in the first
        // pass.
        auto* control = window.findChild<QWidget*>(row->Name, Qt::FindDirectChildrenOnly);
        if (auto* group = qobject_cast<platform::TRadioGroup*>(control)) {
            // A group is represented in the chain by its buttons, which take the focus in its
            // place.
            for (QRadioButton* item : group->Items()) {
                chain(item);
            }
        } else {
            chain(control);
        }
    }
}

} // namespace morvela::ui
