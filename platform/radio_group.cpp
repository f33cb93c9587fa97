#include "radio_group.h"

#include "click_focus.h"

#include <QButtonGroup>
#include <QRadioButton>

namespace morvela::platform {

QRect RadioItemRect(int index, int count, int columns, QSize groupSize, int textHeight) {
    const int perColumn = (count + columns - 1) / columns;
    const int itemWidth = (groupSize.width() - 10) / columns;
    const int rowsHeight = groupSize.height() - textHeight - 5;
    const int itemHeight = rowsHeight / perColumn;
    const int firstTop = textHeight + 1 + (rowsHeight % perColumn) / 2;
    const int column = index / perColumn;
    const int row = index % perColumn;
    return {8 + column * itemWidth, firstTop + row * itemHeight, itemWidth, itemHeight};
}

TRadioGroup::TRadioGroup(const QString& caption, const QStringList& items, int columns,
                         QWidget* parent)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)), columns_(columns) {
    setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < items.size(); ++i) {
        auto* item = new QRadioButton(items.at(i), this);
        TLeftClickFocus::Apply(item);
        group_->addButton(item, i);
        items_.append(item);
    }
    SetItemIndex(0);
}

int TRadioGroup::ItemIndex() const {
    return group_->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    items_.at(index)->setChecked(true);
}

QRect HoldingText(const QRect& item, int fontHeight) {
    if (item.height() >= fontHeight) {
        return item;
    }
    const int grow = fontHeight - item.height();
    return item.adjusted(0, -(grow - grow / 2), 0, grow / 2);
}

void TRadioGroup::ArrangeItems(int textHeight) {
    for (int i = 0; i < items_.size(); ++i) {
        QRadioButton* item = items_.at(i);
        const QRect rule =
            RadioItemRect(i, static_cast<int>(items_.size()), columns_, size(), textHeight);
        item->setGeometry(HoldingText(rule, item->fontMetrics().height()));
    }
}

} // namespace morvela::platform
