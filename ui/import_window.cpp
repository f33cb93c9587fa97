#include "import_window.h"

#include "application.h"
#include "common_messages.h"
#include "message_box.h"
#include "sheet_messages.h"
#include "sheet_model.h"
#include "text.h"

#include <QCheckBox>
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

using formats::MessageText;
using formats::TTextEncoding;

constexpr std::array kEncodings = {TTextEncoding::teUtf8, TTextEncoding::teUtf16LE,
                                   TTextEncoding::teUtf16BE, TTextEncoding::teWindows1252};
constexpr std::array kRoles = {TColumnRole::crIgnorar, TColumnRole::crNome,
                               TColumnRole::crPis,     TColumnRole::crMatricula,
                               TColumnRole::crTipo,    TColumnRole::crVerificaDigital,
                               TColumnRole::crCpf};

int IndexOf(const auto& values, auto value) {
    return static_cast<int>(std::find(values.begin(), values.end(), value) - values.begin());
}

// The forms a row without a PIS may get its CPF in, as the window offers them.
constexpr std::array kCpfForms = {TPisForm::pfCpf8, TPisForm::pfCpf9};
// The operator's last choice of form, kept while the program runs and written nowhere.
TPisForm chosenCpfForm = TPisForm::pfCpf8;

// Enough rows to size a column by; the rest of a long sheet is never measured.
constexpr int kMeasuredRows = 200;
// No column wider than this: a long text is cut at its end, and the problem's shows whole in its
// tooltip.
constexpr int kMaxColumnWidth = 360;
// Whether the operator last left the window maximised, kept while the program runs.
bool wasMaximised = false;

// The box shows `index` without telling anyone: the model holds that choice already.
void Show(QComboBox* box, int index) {
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(index);
}

TSheetDefaults WithChosenCpfForm(TSheetDefaults defaults) {
    defaults.CpfForm = chosenCpfForm;
    return defaults;
}

} // namespace

TImportWindow::TImportWindow(QWidget* parent, formats::TSheetInput input, TSheetDefaults defaults,
                             const QStringList& tipoCaptions, std::string listText)
    : QDialog(parent),
      model_(new TSheetModel(std::move(input), WithChosenCpfForm(std::move(defaults)), tipoCaptions,
                             std::move(listText), this)),
      table_(new QTableView(this)), roleStrip_(new QWidget(this)),
      encodingBox_(new QComboBox(this)), separatorBox_(new QComboBox(this)),
      encodingLabel_(new QLabel(MessageText(kEncodingLabel), this)),
      separatorLabel_(new QLabel(MessageText(kSeparatorLabel), this)),
      sheetLabel_(new QLabel(MessageText(kWorkbookSheetLabel), this)),
      sheetBox_(new QComboBox(this)), cpfFormBox_(new QComboBox(this)),
      tipoLabel_(new QLabel(MessageText(kImportTipoLabel), this)), tipoBox_(new QComboBox(this)),
      onlyProblemsBox_(new QCheckBox(MessageText(kOnlyProblemRowsLabel), this)),
      counts_(new QLabel(this)), importButton_(new QPushButton(MessageText(kImportButton), this)),
      cancelButton_(new QPushButton(MessageText(kCancelButton), this)),
      pasteButton_(new QPushButton(MessageText(kPasteButton), this)) {
    setWindowTitle(MessageText(kImportTitle));
    setModal(true);
    setSizeGripEnabled(true);

    for (const TTextEncoding encoding : kEncodings) {
        encodingBox_->addItem(formats::EncodingName(encoding));
    }
    for (const char16_t separator : kSheetSeparators) {
        separatorBox_->addItem(MessageText(SeparatorName(separator)));
    }
    cpfFormBox_->addItem(MessageText(kCpfForm8Choice));
    cpfFormBox_->addItem(MessageText(kCpfForm9Choice));
    cpfFormBox_->setCurrentIndex(IndexOf(kCpfForms, chosenCpfForm));
    tipoBox_->addItems(tipoCaptions); // the main window's TIPO items, in their order
    tipoBox_->setCurrentIndex(static_cast<int>(model_->Tipo()));
    tipoLabel_->setBuddy(tipoBox_);
    encodingBox_->setEnabled(model_->HasBytes()); // the clipboard's text has no bytes
    auto* choices = new QHBoxLayout;
    sheetBox_->addItems(model_->SheetNames());
    choices->addWidget(tipoLabel_);
    choices->addWidget(tipoBox_);
    choices->addSpacing(16);
    choices->addWidget(encodingLabel_);
    choices->addWidget(encodingBox_);
    choices->addSpacing(16);
    choices->addWidget(separatorLabel_);
    choices->addWidget(separatorBox_);
    choices->addWidget(sheetLabel_);
    choices->addWidget(sheetBox_);
    choices->addSpacing(16);
    choices->addWidget(cpfFormBox_);
    choices->addStretch();
    choices->addWidget(pasteButton_);

    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The arrows move in the preview; Tab leaves it for the choices, as in any other control.
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideRight);
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setResizeContentsPrecision(kMeasuredRows);
    roleStrip_->setFixedHeight(encodingBox_->sizeHint().height());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(onlyProblemsBox_);
    buttons->addSpacing(16);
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
    connect(header, &QHeaderView::sectionResized, this, [this] {
        if (!sizingColumns_) {
            PlaceRoleBoxes();
        }
    });
    connect(table_->horizontalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { PlaceRoleBoxes(); });

    encodingBox_->setCurrentIndex(IndexOf(kEncodings, model_->Encoding()));
    separatorBox_->setCurrentIndex(IndexOf(kSheetSeparators, model_->Separator()));
    ShowSourceChoices();
    Reread();
    // Connected once the boxes show what the model found, so that the sheet is read once.
    // A change the operator canceled leaves the preview as it was, and its box shows so again.
    connect(encodingBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (model_->SetEncoding(kEncodings[static_cast<std::size_t>(index)])) {
            Reread();
        } else {
            Show(encodingBox_, IndexOf(kEncodings, model_->Encoding()));
        }
    });
    connect(separatorBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (model_->SetSeparator(kSheetSeparators[static_cast<std::size_t>(index)])) {
            Reread();
        } else {
            Show(separatorBox_, IndexOf(kSheetSeparators, model_->Separator()));
        }
    });
    connect(sheetBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (model_->SetSheet(static_cast<std::size_t>(index))) {
            Reread();
        } else {
            Show(sheetBox_, static_cast<int>(model_->SheetIndex()));
        }
    });
    connect(cpfFormBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (model_->SetCpfForm(kCpfForms[static_cast<std::size_t>(index)])) {
            chosenCpfForm = model_->CpfForm();
            ShowCounts();
        } else {
            Show(cpfFormBox_, IndexOf(kCpfForms, model_->CpfForm()));
        }
    });
    connect(tipoBox_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (model_->SetTipo(EntryOperationFromIndex(index))) {
            ShowCounts();
        } else {
            Show(tipoBox_, static_cast<int>(model_->Tipo()));
        }
    });
    connect(onlyProblemsBox_, &QCheckBox::toggled, this,
            [this](bool only) { model_->SetOnlyProblemRows(only); });
    resize(900, 560);
    if (wasMaximised) {
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    table_->setFocus(Qt::OtherFocusReason);
}

const TSheetImport& TImportWindow::Sheet() const {
    return model_->Sheet();
}

bool TImportWindow::Canceled() const {
    return model_->Canceled();
}

// A workbook's cells are text already: no encoding or separator to choose, and a sheet to choose
// when it has more than one.
void TImportWindow::ShowSourceChoices() {
    const bool workbook = model_->IsWorkbook();
    for (QWidget* text : std::initializer_list<QWidget*>{encodingLabel_, encodingBox_,
                                                         separatorLabel_, separatorBox_}) {
        text->setVisible(!workbook);
    }
    const bool sheets = workbook && sheetBox_->count() > 1;
    sheetLabel_->setVisible(sheets);
    sheetBox_->setVisible(sheets);
}

// The model has read the sheet again: new columns, new roles.
void TImportWindow::Reread() {
    MakeRoleBoxes();
    ShowCounts();
    // Each column sized, then the role boxes placed once: placing them on every resize would
    // take time in the square of the columns.
    sizingColumns_ = true;
    table_->resizeColumnsToContents();
    QHeaderView* header = table_->horizontalHeader();
    for (int section = 0; section < header->count(); ++section) {
        header->resizeSection(section, std::min(header->sectionSize(section), kMaxColumnWidth));
    }
    for (std::size_t column = 0; column < roleBoxes_.size(); ++column) {
        const int section = TSheetModel::ColumnOfSheetColumn(column);
        header->resizeSection(section, std::max(header->sectionSize(section),
                                                roleBoxes_[column]->sizeHint().width()));
    }
    sizingColumns_ = false;
    PlaceRoleBoxes();
}

void TImportWindow::ShowCounts() {
    const TSheetImport& sheet = model_->Sheet();
    const std::vector<TColumnRole>& roles = model_->Layout().Roles;
    const auto has = [&roles](TColumnRole role) {
        return std::find(roles.begin(), roles.end(), role) != roles.end();
    };
    QString counts = MessageText(ImportCountsMessage(sheet.Importable, sheet.SkippedRows.size()));
    if (!has(TColumnRole::crNome) || (!has(TColumnRole::crPis) && !has(TColumnRole::crCpf)) ||
        !has(TColumnRole::crMatricula)) {
        counts += QStringLiteral("    ") + MessageText(kMissingColumnsMessage);
    }
    for (const TRowReadProblem& problem : model_->HeaderProblems()) {
        counts +=
            QStringLiteral("    ") + MessageText(ReadProblemText(problem.Problem, problem.Row));
    }
    if (roles.size() > static_cast<std::size_t>(model_->ShownColumns())) {
        counts += QStringLiteral("    ") +
                  MessageText(ShownColumnsNote(static_cast<std::size_t>(model_->ShownColumns()),
                                               roles.size()));
    }
    counts_->setText(counts);
    importButton_->setEnabled(sheet.Importable > 0);
}

void TImportWindow::MakeRoleBoxes() {
    for (QComboBox* box : roleBoxes_) {
        delete box;
    }
    roleBoxes_.clear();
    QStringList roleNames;
    for (const TColumnRole role : kRoles) {
        roleNames << MessageText(ColumnRoleName(role));
    }
    const std::vector<TColumnRole>& roles = model_->Layout().Roles;
    for (std::size_t column = 0; column < static_cast<std::size_t>(model_->ShownColumns());
         ++column) {
        auto* box = new QComboBox(roleStrip_);
        box->addItems(roleNames);
        box->setCurrentIndex(IndexOf(kRoles, roles[column]));
        connect(box, &QComboBox::currentIndexChanged, this,
                [this, column](int index) { RoleChosen(column, index); });
        box->show();
        roleBoxes_.push_back(box);
    }
}

void TImportWindow::RoleChosen(std::size_t column, int index) {
    // Canceled, the role stays as it was: the boxes show again what the model holds.
    model_->SetRole(column, kRoles[static_cast<std::size_t>(index)]);
    const std::vector<TColumnRole>& roles = model_->Layout().Roles;
    for (std::size_t other = 0; other < roleBoxes_.size(); ++other) {
        const QSignalBlocker blocker(roleBoxes_[other]);
        roleBoxes_[other]->setCurrentIndex(IndexOf(kRoles, roles[other]));
    }
    ShowCounts();
}

void TImportWindow::PlaceRoleBoxes() {
    QHeaderView* header = table_->horizontalHeader();
    // The strip lies over the table's columns: past its frame and its row numbers.
    const int left =
        table_->x() - roleStrip_->x() + table_->frameWidth() + table_->verticalHeader()->width();
    for (std::size_t column = 0; column < roleBoxes_.size(); ++column) {
        const int section = TSheetModel::ColumnOfSheetColumn(column);
        roleBoxes_[column]->setGeometry(left + header->sectionViewportPosition(section), 0,
                                        header->sectionSize(section), roleStrip_->height());
    }
}

void TImportWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    PlaceRoleBoxes();
}

void TImportWindow::done(int result) {
    wasMaximised = isMaximized();
    QDialog::done(result);
}

void TImportWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    PlaceRoleBoxes();
}

std::optional<QString> ClipboardCells(QWidget* parent) {
    QString text = QGuiApplication::clipboard()->text();
    if (text.trimmed().isEmpty()) {
        platform::ShowMessage(parent, MessageText(kEmptyClipboardMessage));
        return std::nullopt;
    }
    return text;
}

void TImportWindow::Paste() {
    const std::optional<QString> text = ClipboardCells(this);
    if (!text || !model_->SetText(*text, DetectSeparator(formats::View(*text)))) {
        return;
    }
    encodingBox_->setEnabled(false); // the clipboard holds text, not bytes
    Show(separatorBox_, IndexOf(kSheetSeparators, model_->Separator()));
    ShowSourceChoices();
    Reread();
}

} // namespace morvela::ui
