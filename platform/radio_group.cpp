#include "radio_group.h"

#include "click_focus.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QRadioButton>

namespace morvela::platform {
namespace {

// Qt names no policy for an item that the arrow keys reach and Tab passes by. Without the Tab
// and click bits no Qt mechanism hands it the focus, yet assistive tools, which test for any
// policy but none, still tell that it can take the focus. The arrow keys move among all the
// radio buttons of a group whatever their policy; a left click goes through TLeftClickFocus.
constexpr auto kArrowFocusOnly = Qt::FocusPolicy(Qt::WheelFocus & ~Qt::StrongFocus);

// Only the selected item takes the focus by Tab or Shift+Tab, whoever selected it.
void KeepSelectedAsOnlyTabStop(const QButtonGroup& group) {
    for (QAbstractButton* item : group.buttons()) {
        item->setFocusPolicy(item->isChecked() ? Qt::TabFocus : kArrowFocusOnly);
    }
}

// The step an arrow key takes through a group: Up and Left to the previous item, Down and Right
// to the next; 0 for any other key.
int ArrowStep(int key) {
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        return -1;
    case Qt::Key_Down:
    case Qt::Key_Right:
        return 1;
    default:
        return 0;
    }
}

class TRadioItem final : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    // Qt makes whichever item gets the focus the group's Tab stop, also one pressed and let go
    // elsewhere, which stays unselected: the selected one is put back once Qt is done.
    void focusInEvent(QFocusEvent* event) override {
        QRadioButton::focusInEvent(event);
        if (group() != nullptr) {
            KeepSelectedAsOnlyTabStop(*group());
        }
    }

    // The arrow keys go round the group in its items' order, whatever their arrangement (Qt's
    // own look for the nearest item on screen in the key's direction, and stop at the edges),
    // and select the item they reach, which takes the focus.
    void keyPressEvent(QKeyEvent* event) override {
        const int step = ArrowStep(event->key());
        const QButtonGroup* items = group();
        if (step == 0 || items == nullptr) {
            QRadioButton::keyPressEvent(event);
            return;
        }
        const auto count = static_cast<int>(items->buttons().size());
        QAbstractButton* reached = items->button((items->id(this) + step + count) % count);
        reached->setChecked(true);
        reached->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        event->accept();
    }

    // The whole item is the radio button, not only its circle and caption.
    [[nodiscard]] bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

} // namespace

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
        auto* item = new TRadioItem(items.at(i), this);
        TLeftClickFocus::Apply(item);
        group_->addButton(item, i);
        items_.append(item);
    }
    connect(group_, &QButtonGroup::buttonToggled, this,
            [this] { KeepSelectedAsOnlyTabStop(*group_); });
    SetItemIndex(0);
}

QStringList TRadioGroup::ItemCaptions() const {
    QStringList captions;
    for (const QRadioButton* item : items_) {
        captions << item->text();
    }
    return captions;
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
