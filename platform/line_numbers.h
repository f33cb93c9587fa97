// The list's line numbers, in a margin at its left.
#pragma once

#include <QWidget>

namespace morvela::platform {

class TMemo;

// Drawn beside the text area's viewport, in the list's font, from the lines in view: the numbers
// are no part of the text, so neither a copy nor the saved file holds them. A marked line's
// number is drawn in the mark's colour. The empty end after the last line break is no line (as
// the marks and the list's check count them), so it has no number.
class TLineNumbers final : public QWidget {
    Q_OBJECT
public:
    explicit TLineNumbers(TMemo& memo);

    // Wide enough for the last line's number, and never for fewer than two digits, so that a
    // short list does not shift its text at its tenth line.
    [[nodiscard]] int MarginWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TMemo& memo_;
};

} // namespace morvela::platform
