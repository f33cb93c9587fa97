// The multi-line text area that holds the collaborator list, and the list's store over it.
#pragma once

#include "collaborator_list.h"

#include "wait_progress.h"

#include <QPlainTextEdit>

#include <chrono>
#include <cstddef>
#include <functional>

class QTextBlock;

namespace morvela::platform {

class TLineNumbers;
class TListMarks;

// How a long insertion as one step goes in: pieces of about `Bytes` each, cut after a line
// break, the window painting between them; past `ShowProgressAfter` the progress bar shows. A
// quarter of a megabyte (some 5,000 lines) takes the text area about a twentieth of a second.
struct TInsertPieces {
    std::size_t Bytes = std::size_t{256} << 10;
    std::chrono::milliseconds ShowProgressAfter = kShowProgressAfter;
};

// The text area's own document is the list's one store: no copy of the text is kept.
class TMemoListStore final : public TListStore {
public:
    explicit TMemoListStore(QPlainTextEdit& memo) : memo_(memo) {}

    [[nodiscard]] std::string Text() const override;
    [[nodiscard]] std::string Tail(std::size_t count) const override;
    // One insertion at the very end: the caret goes behind it, any selection is dropped, and
    // the list's undo cannot take it back.
    void InsertAtEnd(std::string_view bytes) override;
    void Clear() override;
    // One edit block each, with the undo on: Ctrl+Z takes back the whole import or opening. An
    // insertion longer than a piece goes in piece by piece into the one block; given up, it is
    // taken back and leaves nothing to redo.
    bool InsertAtEndAsOneStep(std::string_view bytes) override;
    void ReplaceAsOneStep(std::string_view bytes) override;

    void SetInsertPieces(const TInsertPieces& pieces) { pieces_ = pieces; }

private:
    QPlainTextEdit& memo_;
    TInsertPieces pieces_;
};

// Lines never wrap and both scroll bars stay; Tab moves the focus on, Enter starts a new line.
// Every line break is a paragraph break (Shift+Enter and pasted CR, LF or CR LF alike), so the
// text always maps to CR LF. Characters without a Windows-1252 byte and control characters other
// than line breaks are refused, with a beep, whatever brings them: the document's layout
// (TListLayout) takes them out.
class TMemo final : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemo(QWidget* parent);

    // The collaborator list's store: this text area's own text.
    [[nodiscard]] TMemoListStore& Store() { return store_; }

    // Commands of the window that the context menu offers after the standard edit actions.
    void AddContextActions(const QList<QAction*>& actions);

    // Each line (by its number from 0) given its new text, all as one step of the list's undo.
    void ReplaceLinesAsOneStep(const QList<std::pair<int, QString>>& lines);

    // The marks of the lines the clock would misread; on from the start.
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

    TMemoListStore store_{*this};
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
