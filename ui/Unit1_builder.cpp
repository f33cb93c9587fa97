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

template <typename Control> Control* Named(Control* control, const TControlLayout& row) {
    control->setObjectName(row.name);
    if (!row.accessibleName.isEmpty()) {
        control->setAccessibleName(row.accessibleName);
    }
    if (!row.accessibleDescription.isEmpty()) {
        control->setAccessibleDescription(row.accessibleDescription);
    }
    if (row.background || row.textColor) {
        QPalette palette = control->palette();
        if (row.background) {
            const auto role = row.kind == TControlKind::Memo ? QPalette::Base : QPalette::Window;
            palette.setColor(role, *row.background);
        }
        if (row.textColor) {
            palette.setColor(QPalette::WindowText, *row.textColor);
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

constexpr int kHelpGlyphSize = 18;

// The fonts are sized for the screen the window opens on.
double ScreenDotsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
}

} // namespace

platform::TLayoutFont ApplyWindowLayout(QWidget& window) {
    const TWindowLayout& layout = WindowLayout();
    platform::TLayoutFont font = platform::LayoutFont(layout.fontFamily, ScreenDotsPerInch());
    window.setObjectName(layout.name);
    window.setWindowTitle(layout.caption);
    window.setAccessibleDescription(layout.accessibleDescription);
    window.setFont(font.font);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, layout.background);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setFixedSize(
        platform::ScaledRect(QRect(QPoint(), layout.clientSize), font.Scale()).size());
    return font;
}

QLabel* MakeLabel(QWidget& window, const QString& name) {
    const TControlLayout& row = ControlLayout(name);
    auto* label = Opaque(Named(new QLabel(row.caption, &window), row));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setMargin(0);
    return label;
}

platform::TEdit* MakeEdit(QWidget& window, const QString& name) {
    const TControlLayout& row = ControlLayout(name);
    return Named(new platform::TEdit(&window, row.maxLength, row.upperCase), row);
}

platform::TRadioGroup* MakeRadioGroup(QWidget& window, const QString& name) {
    const TControlLayout& row = ControlLayout(name);
    auto* group =
        Opaque(Named(new platform::TRadioGroup(row.caption, row.items, row.columns, &window), row));
    for (qsizetype i = 0; i < group->Items().size(); ++i) {
        QRadioButton* item = Opaque(group->Items().at(i));
        item->setAccessibleName(row.items.at(i));
        item->setAccessibleDescription(row.itemDescriptions.value(i));
    }
    return group;
}

QCheckBox* MakeCheckBox(QWidget& window, const QString& name) {
    const TControlLayout& row = ControlLayout(name);
    auto* box = Opaque(Named(new QCheckBox(row.caption, &window), row));
    box->setTristate(false);
    platform::TLeftClickFocus::Apply(box);
    return box;
}

platform::TButton* MakeButton(QWidget& window, const QString& name) {
    const TControlLayout& row = ControlLayout(name);
    return Named(new platform::TButton(row.caption, &window), row);
}

platform::TButton* MakeHelpButton(QWidget& window, const QString& name) {
    platform::TButton* button = MakeButton(window, name);
    const TControlLayout& row = ControlLayout(name);
    button->setFont(platform::LayoutFont(row.fontFamily, ScreenDotsPerInch()).font);
    QIcon glyph(QStringLiteral(":/icons/help-glyph.png"));
    glyph.addFile(QStringLiteral(":/icons/help-glyph-disabled.png"), QSize(), QIcon::Disabled);
    button->setIcon(glyph);
    button->setIconSize(QSize(kHelpGlyphSize, kHelpGlyphSize));
    return button;
}

platform::TMemo* MakeMemo(QWidget& window, const QString& name) {
    const TControlLayout& row = ControlLayout(name);
    return Named(new platform::TMemo(&window), row);
}

platform::TSaveDialog* MakeSaveDialog(QWidget& window, const QString& name) {
    const TControlLayout& row = ControlLayout(name);
    QList<platform::TFileType> fileTypes;
    for (const QString& item : row.items) {
        fileTypes.append({item.section(QLatin1Char('|'), 0, 0), item.section(QLatin1Char('|'), 1)});
    }
    auto* dialog = new platform::TSaveDialog(std::move(fileTypes), &window);
    dialog->setObjectName(row.name);
    return dialog;
}

void PlaceControls(QWidget& window, const platform::TLayoutFont& font) {
    std::vector<const TControlLayout*> tabOrder;
    for (const TControlLayout& row : ControlLayouts()) {
        auto* control = window.findChild<QWidget*>(row.name, Qt::FindDirectChildrenOnly);
        if (control == nullptr) {
            continue; // a component with no place in the window
        }
        control->setGeometry(platform::ScaledRect(row.bounds, font.Scale()));
        if (auto* group = qobject_cast<platform::TRadioGroup*>(control)) {
            group->ArrangeItems(font.textHeight);
        }
        if (row.tabOrder >= 0) {
            tabOrder.push_back(&row);
        }
    }
    std::sort(tabOrder.begin(), tabOrder.end(),
              [](const auto* a, const auto* b) { return a->tabOrder < b->tabOrder; });

    QWidget* previous = nullptr;
    const auto chain = [&previous](QWidget* next) {
        if (previous != nullptr) {
            QWidget::setTabOrder(previous, next);
        }
        previous = next;
    };
    for (const TControlLayout* row : tabOrder) {
        auto* control = window.findChild<QWidget*>(row->name, Qt::FindDirectChildrenOnly);
        if (auto* group = qobject_cast<platform::TRadioGroup*>(control)) {
            for (QRadioButton* item : group->Items()) {
                chain(item);
            }
        } else {
            chain(control);
        }
    }
}

} // namespace morvela::ui
