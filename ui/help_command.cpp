/*
 * Shows a Markdown guide from the program's resources beside a list of its second-level headings,
 * and scrolls to the heading whose row is chosen. Rows and headings are matched by order alone, so
 * filling the list and looking up a section must count the same blocks. The command keeps at most
 * one window and makes a new one after the last was closed.
 */
#include "help_command.h"

#include "common_messages.h"
#include "text.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QListWidget>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

namespace morvela::ui {

namespace {

// The sections are the guide's second-level headings.
constexpr int kSectionLevel = 2;

QTextBlock SectionBlock(const QTextDocument& guide, int index) {
    int seen = -1;
    for (QTextBlock block = guide.begin(); block.isValid(); block = block.next()) {
        // `seen` grows only on a section heading, so index 0 is the first one; -1, the row when
        // none is current, matches nothing.
        if (block.blockFormat().headingLevel() == kSectionLevel && ++seen == index) {
            return block;
        }
    }
    return {};
}

} // namespace

THelpWindow::THelpWindow(QWidget* parent)
    : QDialog(parent), contents_(new QListWidget(this)), guide_(new QTextBrowser(this)) {
    setWindowTitle(formats::MessageText(kGuideTitle));
    // Closing destroys the window, which also clears the QPointer that THelpCommand holds.
    setAttribute(Qt::WA_DeleteOnClose);
    QFile file(QStringLiteral(":/docs/operator-guide.md"));
    // If the resource does not open, the guide and its contents stay empty, but the window still
    // works.
    if (file.open(QIODevice::ReadOnly)) {
        guide_->setMarkdown(QString::fromUtf8(file.readAll()));
    }
    guide_->setOpenExternalLinks(true);
    for (QTextBlock block = guide_->document()->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() == kSectionLevel) {
            contents_->addItem(block.text());
        }
    }
    // Measured after the items are in, since the width comes from the longest heading.
    contents_->setMaximumWidth(contents_->sizeHintForColumn(0) + 2 * contents_->frameWidth() + 8);
    connect(contents_, &QListWidget::currentRowChanged, this, &THelpWindow::ShowSection);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(contents_);
    layout->addWidget(guide_, 1);
    // About the main window's size, for the guide's lines to read whole.
    resize(parent != nullptr ? parent->size().expandedTo(QSize(760, 560)) : QSize(760, 560));
}

void THelpWindow::ShowSection(int index) {
    const QTextBlock block = SectionBlock(*guide_->document(), index);
    if (!block.isValid()) {
        return;
    }
    // The block's top in the document serves as the scroll value; the bar limits it, so a section
    // near the end may stop below the top.
    guide_->verticalScrollBar()->setValue(
        static_cast<int>(guide_->document()->documentLayout()->blockBoundingRect(block).top()));
}

THelpCommand::THelpCommand(const TCommandHost& host) : QObject(&host.Window), parent_(host.Window) {
    host.AddCommand(kHelpCaption, QKeySequence(Qt::Key_F1), [this] { Show(); });
}

void THelpCommand::Show() {
    // Null before the first call and again once a closed window has been deleted.
    if (window_ == nullptr) {
        window_ = new THelpWindow(&parent_);
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

} // namespace morvela::ui
