// The multi-line text area that shows the collaborator list and lets the operator edit it.
#pragma once

#include <QPlainTextEdit>

#include <functional>

class QTextBlock;

namespace morvela::platform {

class TLineNumbers;
class TListDocument;
class TListMarks;

// Lines never wrap and both scroll bars stay; Tab moves the focus on, Enter starts a new line.
// Every line break is a paragraph break (Shift+Enter and pasted CR, LF or CR LF alike), so the
// text always maps to CR LF. Characters without a Windows-1252 byte and control characters other
// than line breaks are refused, with a beep, whatever brings them: the document's layout
// (TListLayout) takes them out.
class TMemo final : public QPlainTextEdit {
    Q_OBJECT
public:
    // Shows `list`, which must outlive the text area; a command's change puts the caret where
    // the list places it.
    TMemo(TListDocument& list, QWidget* parent);

    // Commands of the window that the context menu offers after the standard edit actions.
    void AddContextActions(const QList<QAction*>& actions);

    // The marks of the list's lines, which this text area draws.
    [[nodiscard]] TListMarks& Marks() { return *marks_; }
    // The problems of the line under `point` of the viewport, or its note: its tooltip.
    [[nodiscard]] QString ProblemsAt(const QPoint& point) const;

    // The line numbers in the margin at the left of the text.
    [[nodiscard]] TLineNumbers& LineNumbers() { return *lineNumbers_; }
    // Each line from the first in view downwards, with its bounds in the viewport, until
    // `visit` answers false or the lines end.
    void ForEachShownLine(
        const std::function<bool(const QTextBlock& line, const QRectF& bounds)>& visit) const;

Q_SIGNALS:
    // The context menu is about to open over `line`: commands of that line may show or hide.
    void ContextMenuAbout(const QTextBlock& line);
    // A paste or drop of text with a tab in it: cells from a spreadsheet, which would glue into
    // one broken line. Nothing was inserted.
    void CellsPasted(const QString& text);

protected:
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The list's accessible description tells the problems of the line the caret is on.
    void DescribeCaretLine();
    // Empty lines have no text to underline: their mark is drawn here.
    void PaintEmptyLineMarks(const QRect& area);
    // The margin as wide as its numbers, beside the viewport, over the memo's full height.
    void PlaceLineNumbers();

    QList<QAction*> contextActions_;
    TListMarks* marks_;
    TLineNumbers* lineNumbers_;
    QString ownDescription_;
    bool describingProblems_ = false;
};

// Text as the list may hold it: line breaks of any kind become paragraph breaks; characters
// without a Windows-1252 byte and other control characters (a tab) are dropped. `dropped` tells
// whether any were.
QString ListInput(const QString& text, bool* dropped = nullptr);

} // namespace morvela::platform
