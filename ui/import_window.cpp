#include "import_window.h"

#include "application.h"
#include "message_box.h"
#include "messages.h"
#include "sheet_model.h"
#include "text.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace morvela::ui {
namespace {

using platform::MessageText;
using platform::TTextEncoding;

constexpr std::array kEncodings = {TTextEncoding::teUtf8, TTextEncoding::teUtf16LE,
                                   TTextEncoding::teUtf16BE, TTextEncoding::teWindows1252};
constexpr std::array kRoles = {TColumnRole::crIgnorar, TColumnRole::crNome,
                               TColumnRole::crPis,     TColumnRole::crMatricula,
                               TColumnRole::crTipo,    TColumnRole::crVerificaDigital,
                               TColumnRole::crCpf};

int IndexOf(const auto& values, auto value) {
    return static_cast<int>(std::find(values.begin(), values.end(), value) - values.begin());
}

// Enough rows to size a column by; the rest of a long sheet is never measured.
constexpr int kMeasuredRows = 200;

} // namespace

TImportWindow::TImportWindow(QWidget* parent, QByteArray bytes, TSheetDefaults defaults)
    : QDialog(parent), bytes_(std::move(bytes)), defaults_(defaults),
      encoding_(platform::DetectEncoding(bytes_)), model_(new TSheetModel(this)),
      table_(new QTableView(this)), roleStrip_(new QWidget(this)),
      encodingBox_(new QComboBox(this)), separatorBox_(new QComboBox(this)),
      counts_(new QLabel(this)), importButton_(new QPushButton(MessageText(kImportButton), this)),
      cancelButton_(new QPushButton(MessageText(kCancelButton), this)),
      pasteButton_(new QPushButton(MessageText(kPasteButton), this)) {
    setWindowTitle(MessageText(kImportTitle));
    setModal(true);
    setSizeGripEnabled(true);

    for (const TTextEncoding encoding : kEncodings) {
        encodingBox_->addItem(platform::EncodingName(encoding));
    }
    for (const char16_t separator : kSheetSeparators) {
        separatorBox_->addItem(MessageText(SeparatorName(separator)));
    }
    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel(MessageText(kEncodingLabel), this));
    choices->addWidget(encodingBox_);
    choices->addSpacing(16);
    choices->addWidget(new QLabel(MessageText(kSeparatorLabel), this));
    choices->addWidget(separatorBox_);
    choices->addStretch();
    choices->addWidget(pasteButton_);

    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setWordWrap(false);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setResizeContentsPrecision(kMeasuredRows);
    roleStrip_->setFixedHeight(encodingBox_->sizeHint().height());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(counts_, 1);
    buttons->addWidget(importButton_);
    buttons->addWidget(cancelButton_);
    // Return imports wherever the focus is; Esc cancels (the dialog's own key).
    importButton_->setDefault(true);
    for (QPushButton* other : {cancelButton_, pasteButton_}) {
        other->setAutoDefault(false);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(roleStrip_);
    layout->setSpacing(4);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);

    connect(importButton_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(pasteButton_, &QPushButton::clicked, this,
            [this] { platform::Guarded(this, [this] { Paste(); }); });
    QHeaderView* header = table_->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this] { PlaceRoleBoxes(); });
    connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { PlaceRoleBoxes(); });

    Decode();
    separator_ = DetectSeparator(platform::View(text_));
    encodingBox_->setCurrentIndex(IndexOf(kEncodings, encoding_));
    separatorBox_->setCurrentIndex(IndexOf(kSheetSeparators, separator_));
    Reread();
    // Connected once the sheet is read, so that it is read once.
    connect(encodingBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        encoding_ = kEncodings[static_cast<std::size_t>(index)];
        Decode();
        Reread();
    });
    connect(separatorBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        separator_ = kSheetSeparators[static_cast<std::size_t>(index)];
        Reread();
    });
    resize(900, 560);
    table_->setFocus(Qt::OtherFocusReason);
}

void TImportWindow::Decode() {
    if (!fromClipboard_) {
        text_ = platform::DecodeSheet(bytes_, encoding_);
    }
}

void TImportWindow::Reread() {
    rows_ = ReadSheetRows(platform::View(text_), separator_);
    layout_ = FindSheetLayout(rows_);
    MakeRoleBoxes();
    Remap();
    table_->resizeColumnsToContents();
    QHeaderView* header = table_->horizontalHeader();
    for (std::size_t column = 0; column < roleBoxes_.size(); ++column) {
        const int section = static_cast<int>(column);
        header->resizeSection(section, std::max(header->sectionSize(section),
                                                roleBoxes_[column]->sizeHint().width()));
    }
    PlaceRoleBoxes();
}

void TImportWindow::Remap() {
    sheet_ = MapSheet(rows_, layout_, defaults_);
    model_->Show(rows_, layout_, sheet_);
    const auto has = [this](TColumnRole role) {
        return std::find(layout_.Roles.begin(), layout_.Roles.end(), role) != layout_.Roles.end();
    };
    QString counts = MessageText(ImportCountsMessage(sheet_.Importable, sheet_.SkippedRows.size()));
    if (!has(TColumnRole::crNome) || (!has(TColumnRole::crPis) && !has(TColumnRole::crCpf)) ||
        !has(TColumnRole::crMatricula)) {
        counts += QStringLiteral("    ") + MessageText(kMissingColumnsMessage);
    }
    counts_->setText(counts);
    importButton_->setEnabled(sheet_.Importable > 0);
}

void TImportWindow::MakeRoleBoxes() {
    for (QComboBox* box : roleBoxes_) {
        delete box;
    }
    roleBoxes_.clear();
    for (std::size_t column = 0; column < layout_.Roles.size(); ++column) {
        auto* box = new QComboBox(roleStrip_);
        for (const TColumnRole role : kRoles) {
            box->addItem(MessageText(ColumnRoleName(role)));
        }
        box->setCurrentIndex(IndexOf(kRoles, layout_.Roles[column]));
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, column](int index) { RoleChosen(column, index); });
        box->show();
        roleBoxes_.push_back(box);
    }
}

// A role belongs to one column: choosing it for another leaves the first one out.
void TImportWindow::RoleChosen(std::size_t column, int index) {
    const TColumnRole role = kRoles[static_cast<std::size_t>(index)];
    for (std::size_t other = 0; other < layout_.Roles.size(); ++other) {
        if (other != column && role != TColumnRole::crIgnorar && layout_.Roles[other] == role) {
            layout_.Roles[other] = TColumnRole::crIgnorar;
            const QSignalBlocker blocker(roleBoxes_[other]);
            roleBoxes_[other]->setCurrentIndex(0);
        }
    }
    layout_.Roles[column] = role;
    Remap();
}

void TImportWindow::PlaceRoleBoxes() {
    QHeaderView* header = table_->horizontalHeader();
    // The strip lies over the table's columns: past its frame and its row numbers.
    const int left =
        table_->x() - roleStrip_->x() + table_->frameWidth() + table_->verticalHeader()->width();
    for (std::size_t column = 0; column < roleBoxes_.size(); ++column) {
        const int section = static_cast<int>(column);
        roleBoxes_[column]->setGeometry(left + header->sectionViewportPosition(section), 0,
                                        header->sectionSize(section), roleStrip_->height());
    }
}

void TImportWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceRoleBoxes();
}

void TImportWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    PlaceRoleBoxes();
}

// Cells copied from a spreadsheet: one row a line, tab between the cells.
void TImportWindow::Paste() {
    const QString text = QGuiApplication::clipboard()->text();
    if (text.trimmed().isEmpty()) {
        platform::ShowMessage(this, MessageText(kEmptyClipboardMessage));
        return;
    }
    fromClipboard_ = true;
    text_ = text;
    encodingBox_->setEnabled(false); // the clipboard holds text, not bytes
    const char16_t separator = DetectSeparator(platform::View(text_));
    if (separator == separator_) {
        Reread();
    } else {
        separatorBox_->setCurrentIndex(IndexOf(kSheetSeparators, separator)); // re-reads
    }
}

} // namespace morvela::ui
