// The window at the screen density ctest gives this process (QT_SCALE_FACTOR 1, 1.5 or 2: 96, 144
// and 192 dots per inch, as Qt turns an X server's Xft.dpi into a device pixel ratio): the same
// proportions, and every caption drawn whole, its accents and cedillas included.
#include "form_fixture.h"

#include "line_numbers.h"
#include "memo.h"
#include "radio_group.h"

#include <QAbstractTextDocumentLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace morvela::test {
namespace {

double AskedRatio() {
    bool ok = false;
    const double ratio = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
    return ok ? ratio : 1.0;
}

// The box around the pixels where `ink` says there is ink, in device pixels.
template <typename Ink> std::optional<QRect> InkBounds(const QImage& image, Ink ink) {
    std::optional<QRect> bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (ink(x, y)) {
                bounds = bounds ? bounds->united(QRect(x, y, 1, 1)) : QRect(x, y, 1, 1);
            }
        }
    }
    return bounds;
}

// A pixel counts as ink where the text covers at least a sixth of it.
constexpr int kInkStep = 42;

int Difference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The caption's ink as the font draws it with nothing around it to clip it.
QRect WholeInk(const QString& caption, const QFont& font, double ratio) {
    const QFontMetrics metrics(font);
    const int margin = metrics.height();
    const QSize logical(metrics.horizontalAdvance(caption) + 2 * margin, 3 * margin);
    QImage image(logical * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(margin, margin + metrics.ascent()), caption);
    painter.end();
    const QRgb white = qRgb(255, 255, 255);
    return InkBounds(image,
                     [&](int x, int y) { return Difference(image.pixel(x, y), white) >= kInkStep; })
        .value_or(QRect());
}

QImage Grab(QWidget* control) {
    return control->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The caption's ink as the window shows it, within the control's own rectangle: the pixels that
// change when only the caption's colour does. Children keep their colours meanwhile.
QRect DrawnInk(QWidget* control) {
    std::vector<std::pair<QWidget*, QPalette>> children;
    for (QWidget* child : control->findChildren<QWidget*>()) {
        children.emplace_back(child, child->palette());
        QPalette fixed = child->palette();
        fixed.setColor(QPalette::WindowText, fixed.color(QPalette::WindowText));
        fixed.setColor(QPalette::ButtonText, fixed.color(QPalette::ButtonText));
        child->setPalette(fixed);
    }
    const QPalette original = control->palette();
    const auto inColour = [&](const QColor& colour) {
        QPalette palette = original;
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::ButtonText, colour);
        control->setPalette(palette);
        return Grab(control);
    };
    const QImage black = inColour(Qt::black);
    const QImage white = inColour(Qt::white);
    control->setPalette(original);
    for (auto& [child, palette] : children) {
        child->setPalette(palette);
    }
    return InkBounds(black,
                     [&](int x, int y) {
                         return Difference(black.pixel(x, y), white.pixel(x, y)) >= kInkStep;
                     })
        .value_or(QRect());
}

struct TCaptioned {
    QWidget* Control;
    QString Caption;
};

std::vector<TCaptioned> Captioned(QWidget& form) {
    std::vector<TCaptioned> found;
    for (QWidget* control : form.findChildren<QWidget*>()) {
        QString caption;
        if (const auto* label = qobject_cast<QLabel*>(control)) {
            caption = label->text();
        } else if (const auto* button = qobject_cast<QAbstractButton*>(control)) {
            caption = button->text();
        } else if (const auto* group = qobject_cast<QGroupBox*>(control)) {
            caption = group->title();
        }
        if (control->isVisible() && !caption.trimmed().isEmpty()) {
            found.push_back({control, caption});
        }
    }
    return found;
}

using DensityTest = FormTest;

TEST_F(DensityTest, WindowKeepsItsProportionsAtTheScreensDensity) {
    const double ratio = AskedRatio();
    ASSERT_EQ(form->devicePixelRatio(), ratio) << "the density asked of this process";
    EXPECT_EQ(form->size(), QSize(689, 442));
    EXPECT_EQ(form->grab().size(), QSize(689, 442) * ratio);
    EXPECT_EQ(form->Memo1->geometry(), QRect(8, 136, 673, 281));
    EXPECT_EQ(form->RadioGroup1->geometry(), QRect(8, 56, 377, 33));
}

TEST_F(DensityTest, EveryCaptionIsDrawnWhole) {
    const double ratio = AskedRatio();
    ASSERT_EQ(form->devicePixelRatio(), ratio);
    const std::vector<TCaptioned> captioned = Captioned(*form);
    // The help button's caption is one blank: no ink to cut.
    ASSERT_EQ(captioned.size(), 15U) << "4 labels, 2 groups, 5 radio items, the check box and 3 "
                                        "buttons";
    for (const auto& [control, caption] : captioned) {
        const QRect whole = WholeInk(caption, control->font(), ratio);
        const QRect drawn = DrawnInk(control);
        ASSERT_FALSE(whole.isEmpty()) << caption.toStdString();
        // Rows must match exactly. At a fractional ratio a caption may start a fraction of a
        // device pixel off the reference's and spread its edge over one more column.
        const int sideSlack = ratio == std::floor(ratio) ? 0 : 1;
        EXPECT_GE(drawn.height(), whole.height())
            << control->objectName().toStdString() << " \"" << caption.toStdString()
            << "\": rows of ink cut off at the top or bottom";
        EXPECT_GE(drawn.width() + sideSlack, whole.width())
            << control->objectName().toStdString() << " \"" << caption.toStdString()
            << "\": columns of ink cut off at a side";
    }
}

// Records line up column under column only in a fixed-pitch font: the window's.
TEST_F(DensityTest, ListDrawsInTheWindowsFixedPitchFont) {
    ASSERT_EQ(form->devicePixelRatio(), AskedRatio());
    EXPECT_EQ(form->Memo1->font(), form->font());
    EXPECT_EQ(form->Memo1->document()->defaultFont(), form->font());

    form->Memo1->setPlainText(QStringLiteral("iiiiiiiiii\nWWWWWWWWWW\n1+1+I[0123"));
    QTextDocument* list = form->Memo1->document();
    const auto drawnWidth = [list](int line) {
        const QTextBlock block = list->findBlockByNumber(line);
        (void)list->documentLayout()->blockBoundingRect(block); // lays the line out
        return block.layout()->lineAt(0).naturalTextWidth();
    };
    const qreal advance = QFontMetricsF(form->font()).horizontalAdvance(QLatin1Char('W'));
    EXPECT_EQ(drawnWidth(0), drawnWidth(1)) << "narrow and wide characters";
    EXPECT_DOUBLE_EQ(drawnWidth(1), 10 * advance);
    EXPECT_DOUBLE_EQ(drawnWidth(2), 10 * advance);
}

// The margin numbers each line in the window's font, drawn whole beside its line; the empty end
// after the last line break is no line and has no number.
TEST_F(DensityTest, LineNumbersAreDrawnWholeBesideTheirLines) {
    const double ratio = AskedRatio();
    ASSERT_EQ(form->devicePixelRatio(), ratio);
    platform::TMemo& memo = *form->Memo1;
    QString text;
    for (int i = 1; i <= 12; ++i) {
        text += QStringLiteral("1+1+I[012345678900[ANA[1[1[%1\n").arg(i);
    }
    memo.setPlainText(text);
    platform::TLineNumbers& numbers = memo.LineNumbers();
    EXPECT_EQ(numbers.font(), form->font());
    const QImage image = Grab(&numbers);
    const QRgb background = image.pixel(0, 0);
    std::vector<std::pair<int, QRectF>> lines;
    memo.ForEachShownLine([&](const QTextBlock& line, const QRectF& bounds) {
        lines.emplace_back(line.blockNumber() + 1, bounds);
        return bounds.bottom() < numbers.height();
    });
    ASSERT_GE(lines.size(), 13U) << "twelve lines and the empty end in view";
    for (const auto& [number, bounds] : lines) {
        const int top = static_cast<int>(std::lround(bounds.top() * ratio));
        const int bottom = static_cast<int>(std::lround(bounds.bottom() * ratio));
        const auto drawn = InkBounds(image, [&](int x, int y) {
            return y >= top && y < bottom && Difference(image.pixel(x, y), background) >= kInkStep;
        });
        if (number == 13) {
            EXPECT_FALSE(drawn.has_value()) << "the empty end has no number";
            continue;
        }
        ASSERT_TRUE(drawn.has_value()) << "line " << number;

        const QRect whole = WholeInk(QString::number(number), numbers.font(), ratio);
        const int sideSlack = ratio == std::floor(ratio) ? 0 : 1;
        EXPECT_GE(drawn->width() + sideSlack, whole.width()) << "line " << number;
        EXPECT_GE(drawn->height(), whole.height()) << "line " << number;
        EXPECT_GT(drawn->left(), 0) << "line " << number << ": cut at the left";
        EXPECT_LT(drawn->right(), image.width() - 1) << "line " << number << ": cut at the right";
    }
}

} // namespace
} // namespace morvela::test
