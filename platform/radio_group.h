// A captioned frame of radio items laid out in columns, as desktop radio groups place them.
#pragma once

#include <QGroupBox>
#include <QList>
#include <QRect>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace morvela::platform {

// Where item `index` of `count` items stands inside a group of `groupSize` with `columns`
// columns, for a font whose text is `textHeight` pixels high. Items fill columns top to bottom.
QRect RadioItemRect(int index, int count, int columns, QSize groupSize, int textHeight);

// `item` grown about its middle to `fontHeight` when it is lower. A radio item clips what it
// draws: the rule gives a row of 13 pixels to a font 15 high, which would cut the tilde of "Ã"
// (read as "Ä") and the cedilla of "Ç". The odd pixel goes above, where the accents are.
QRect HoldingText(const QRect& item, int fontHeight);

class TRadioGroup final : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent);

    [[nodiscard]] int ItemIndex() const;
    void SetItemIndex(int index);
    [[nodiscard]] QRadioButton* Item(int index) const { return items_.at(index); }
    [[nodiscard]] const QList<QRadioButton*>& Items() const { return items_; }
    [[nodiscard]] QStringList ItemCaptions() const;

    // Places the items for the group's current size and the given text height, each at least as
    // high as its font.
    void ArrangeItems(int textHeight);

private:
    QList<QRadioButton*> items_;
    QButtonGroup* group_;
    int columns_;
};

} // namespace morvela::platform
