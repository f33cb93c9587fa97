// Every text the commands show the operator, as Windows-1252 bytes ("\r" breaks a line).
#pragma once

#include "sheet.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morvela {

struct TLineProblem;

// GERAR, when NOME, PIS or MATRICULA is empty.
inline constexpr std::string_view kIncompleteEntryMessage =
    "PREENCHA OS DADOS CORRETAMENTE:\r NOME - PIS - MATRICULA";

inline constexpr std::string_view kSavedMessagePrefix = "ARQUIVO SALVO COM SUCESSO EM: ";

// The instructions of both clocks, separated by an empty line.
std::string HelpMessage();

// Opening a saved list and importing a spreadsheet. Texts that end with ": " are followed by
// the file's path.
inline constexpr std::string_view kOpenListAction = "Abrir lista";
inline constexpr std::string_view kImportAction = "Importar planilha";
inline constexpr std::string_view kOpenListTitle = "ABRIR LISTA";
inline constexpr std::string_view kImportTitle = "IMPORTAR PLANILHA";
inline constexpr std::string_view kSheetFileType = "PLANILHAS";
inline constexpr std::string_view kAllFilesType = "TODOS";
inline constexpr std::string_view kReplaceListQuestion = "SUBSTITUIR A LISTA ATUAL?";
inline constexpr std::string_view kOpenAsListQuestion =
    "ESTE ARQUIVO \xC9 UMA LISTA GRAVADA.\rABRIR COMO LISTA?";
inline constexpr std::string_view kYes = "SIM";
inline constexpr std::string_view kNo = "N\xC3O";
inline constexpr std::string_view kImportButton = "IMPORTAR";
inline constexpr std::string_view kCancelButton = "CANCELAR";
inline constexpr std::string_view kPasteButton = "COLAR";
// Ctrl+Shift+V: the import window on the clipboard's cells, with no file.
inline constexpr std::string_view kPasteCellsAction = "Colar c\xE9lulas de planilha";
inline constexpr std::string_view kEmptyFileMessage = "O ARQUIVO EST\xC1 VAZIO: ";
inline constexpr std::string_view kTooLargeFileMessage = "O ARQUIVO TEM MAIS DE 50 MB: ";
// Followed by the path, then by the advice.
inline constexpr std::string_view kBinaryFileMessage =
    "O ARQUIVO N\xC3O \xC9 UMA PLANILHA EM TEXTO: ";
inline constexpr std::string_view kBinaryFileAdvice =
    "\rABRA-O NA PLANILHA, USE \"SALVAR COMO\" E ESCOLHA O TIPO \"CSV\".";
// A workbook (.xlsx, .ods) the import cannot read; the last two end with a line break before
// the path.
inline constexpr std::string_view kNotWorkbookMessage =
    "O ARQUIVO N\xC3O \xC9 UMA PLANILHA .XLSX OU .ODS: ";
inline constexpr std::string_view kDamagedWorkbookMessage = "A PLANILHA EST\xC1 DANIFICADA: ";
inline constexpr std::string_view kWorkbookTooLargeMessage =
    "A PLANILHA TEM MAIS DE 50 MB DE DADOS: ";
inline constexpr std::string_view kEmptyWorkbookMessage = "A PLANILHA N\xC3O TEM LINHAS: ";
inline constexpr std::string_view kPasswordWorkbookMessage =
    "A PLANILHA TEM SENHA: ABRA-A NO EXCEL OU NO LIBREOFFICE, TIRE A SENHA E TENTE DE NOVO.\r";
inline constexpr std::string_view kOldExcelMessage =
    "PLANILHA DO EXCEL ANTIGO (.XLS): SALVE COMO .XLSX OU CSV.\r";
inline constexpr std::string_view kWorkbookSheetLabel = "PLANILHA:";
// A workbook's boolean cell, as Excel in Portuguese shows it (and the import understands it).
inline constexpr std::string_view kTrueCell = "VERDADEIRO";
inline constexpr std::string_view kFalseCell = "FALSO";
inline constexpr std::string_view kUnreadableFileMessage = "N\xC3O FOI POSS\xCDVEL LER O ARQUIVO: ";
inline constexpr std::string_view kEmptyClipboardMessage =
    "A \xC1REA DE TRANSFER\xCANCIA N\xC3O TEM TEXTO.";
inline constexpr std::string_view kEncodingLabel = "CODIFICA\xC7\xC3O:";
inline constexpr std::string_view kSeparatorLabel = "SEPARADOR:";
// The form of the CPF that a row without a PIS gets.
inline constexpr std::string_view kCpfForm8Choice = "SEM PIS: 8 + CPF";
inline constexpr std::string_view kCpfForm9Choice = "SEM PIS: 9 + CPF";
// The import's own TIPO, for the rows of a sheet without a TIPO column.
inline constexpr std::string_view kImportTipoLabel = "TIPO:";
inline constexpr std::string_view kStatusHeading = "SITUA\xC7\xC3O";
inline constexpr std::string_view kOnlyProblemRowsLabel = "S\xD3 LINHAS COM PROBLEMA";
inline constexpr std::string_view kRecordHeading = "REGISTRO";
inline constexpr std::string_view kColumnHeading = "COLUNA "; // followed by its number
inline constexpr std::string_view kMissingColumnsMessage =
    "ESCOLHA AS COLUNAS NOME, PIS E MATRICULA.";

// "A LINHA n DO ARQUIVO TEM UM BYTE QUE N\xC3O \xC9 TEXTO: NADA FOI ABERTO."
std::string ListByteMessage(std::size_t line);

// The name of a column's role as the import window offers it.
std::string_view ColumnRoleName(TColumnRole role);
// "PONTO E V\xCDRGULA (;)", "V\xCDRGULA (,)", "TABULA\xC7\xC3O".
std::string_view SeparatorName(char16_t separator);

// What is wrong with a row, and the warning on a PIS the import takes all the same.
std::string ProblemText(const TCellProblem& problem);
std::string PisWarning(const TPisVerdict& verdict); // empty for a field without a problem

// What is wrong with a PIS field; `expected` is the check digit the number calls for.
std::string PisProblemText(TPisProblem problem, int expected);
// "SEM PIS: CPF 123.456.789-09 (FORMA 8)": what a field in a CPF form holds.
std::string CpfFieldNote(std::string_view cpf, TPisForm form);

// "A IMPORTAR: n    IGNORADAS: m", under the preview.
std::string ImportCountsMessage(std::size_t imported, std::size_t skipped);

// A character named in a message: its byte, or, for one the code page lacks, its code point in
// hex between two marks, which the window turns back into the character.
inline constexpr char kForeignCharacterMark = '\x01';
std::string NamedCharacter(char32_t ch);

// "LINHA 46 DA PLANILHA", "LINHA 203 DA LISTA".
std::string SheetRowName(std::size_t row);
std::string ListLineName(std::size_t line);

// After an import, one line each: "COLABORADORES IMPORTADOS: n"; then, when there are any,
// "COM AVISO: k" and a line for each row imported with a warning, naming its row and the list
// line it became (from `firstListLine` on); then "LINHAS IGNORADAS: m" and a line for each row
// left out, with why.
std::vector<std::string> ImportSummaryLines(const TSheetImport& sheet, std::size_t firstListLine);
// INCLUSÃO, EDIÇÃO or EXCLUSÃO, as the TIPO choices name the operation.
std::string_view OperationName(TEntryOperation operation);

// What a row of the preview says beside it: its problems, or the warning on its PIS; empty for a
// row without either.
std::string RowStatusText(const TSheetEntry& entry);

// What one problem of a list line means for the clock.
std::string LineProblemText(const TLineProblem& problem);

// "Verificar lista": the box's first line, how each problem is told, and the keys under them.
inline constexpr std::string_view kListWithoutProblems = "LISTA SEM PROBLEMAS.";
inline constexpr std::string_view kListProblemsHeading = "PROBLEMAS NA LISTA:";
std::string ListProblemLine(std::size_t line, std::string_view problem);
inline constexpr std::string_view kMarkedLineKeys =
    "F8 LEVA \xC0 PR\xD3XIMA LINHA MARCADA E SHIFT+F8 \xC0 ANTERIOR.";
// The list's context menu entries of F8 and Shift+F8.
inline constexpr std::string_view kNextMarkedCaption = "Pr\xF3xima linha marcada";
inline constexpr std::string_view kPreviousMarkedCaption = "Linha marcada anterior";

// What the empty list shows until its first character: how to fill it, and the check.
inline constexpr std::string_view kListPlaceholder =
    "A LISTA EST\xC1 VAZIA. PARA FORM\xC1-LA:\r"
    "- PREENCHA NOME, PIS E MATRICULA ACIMA E CLIQUE EM GERAR;\r"
    "- CTRL+I: IMPORTE UMA PLANILHA;\r"
    "- CTRL+SHIFT+V: COLE C\xC9LULAS COPIADAS DE UMA PLANILHA;\r"
    "- CTRL+O: ABRA UMA LISTA GRAVADA.\r"
    "CTRL+L VERIFICA A LISTA.";

// The list's context menu entry, whose shortcut is Ctrl+L.
inline constexpr std::string_view kVerifyListCaption = "Verificar lista";

// An employee without a PIS: the CPF written into the PIS field in one of its two forms, from the
// PIS field's menu (Ctrl+8, Ctrl+9) or, for a line whose PIS looks like a CPF, the list's.
inline constexpr std::string_view kCpfForm8Caption = "Converter CPF para a forma 8 (sem PIS)";
inline constexpr std::string_view kCpfForm9Caption = "Converter CPF para a forma 9 (sem PIS)";
inline constexpr std::string_view kCpfForm8AllCaption =
    "Converter para a forma 8 todos os CPF no lugar do PIS";
inline constexpr std::string_view kNotACpfMessage =
    "O CAMPO PIS N\xC3O TEM UM CPF V\xC1LIDO: DIGITE OS 11 D\xCDGITOS DO CPF E CONVERTA.";

// Reading a file the operator chose or dropped, and what the reading found.
inline constexpr std::string_view kNotRegularFileMessage = "N\xC3O \xC9 UM ARQUIVO COMUM: ";
// Files dropped on the window together: none of them opens.
// "SOLTE UM ARQUIVO POR VEZ (n ARQUIVOS FORAM SOLTOS)."
std::string ManyDroppedFilesMessage(std::size_t count);
// Over the progress bar of a read that takes long.
inline constexpr std::string_view kReadingFileMessage = "LENDO O ARQUIVO: ";
// Over the progress bar of a workbook's reading, before the import window opens.
inline constexpr std::string_view kReadingWorkbookMessage = "LENDO A PLANILHA: ";
// Over the progress bar of a long sheet's reading and checking in the import window.
inline constexpr std::string_view kReadingSheetMessage =
    "LENDO E CONFERINDO AS LINHAS DA PLANILHA...";
// Over the progress bar of many lines going into the list, and when the operator gave it up.
inline constexpr std::string_view kAppendingLinesMessage = "IMPORTANDO AS LINHAS PARA A LISTA...";
inline constexpr std::string_view kImportCanceledMessage =
    "IMPORTA\xC7\xC3O CANCELADA: A LISTA N\xC3O MUDOU.";
inline constexpr std::string_view kNotAListQuestion =
    "ESTE ARQUIVO N\xC3O \xC9 UMA LISTA. IMPORTAR COMO PLANILHA?";
// A list that a text editor saved again as UTF-8, and the lines of its characters that
// Windows-1252 has no byte for (UnmappedCharactersLine).
inline constexpr std::string_view kUtf8ListQuestion =
    "O ARQUIVO EST\xC1 EM UTF-8. ABRIR CONVERTENDO PARA WINDOWS-1252?";
inline constexpr std::string_view kUnmappedCharactersHeading =
    "ESTES CARACTERES N\xC3O EXISTEM EM WINDOWS-1252, O C\xD3"
    "DIGO DO REL\xD3GIO: NADA FOI ABERTO.";
// "LINHA 3: "ć" "ş"", each character named (NamedCharacter).
std::string UnmappedCharactersLine(std::size_t line, std::u32string_view characters);
// "A LINHA n DO ARQUIVO TEM MAIS DE 1000 BYTES: NADA FOI ABERTO."
std::string LongListLineMessage(std::size_t line, std::size_t limit);
// "ASPAS ABERTAS NA LINHA n E NUNCA FECHADAS", and the other doubts about how a row was read.
std::string ReadProblemText(TReadProblem problem, std::size_t row);
// Under a preview too wide to show whole: "MOSTRADAS AS PRIMEIRAS 200 DE 100000 COLUNAS".
std::string ShownColumnsNote(std::size_t shown, std::size_t columns);

} // namespace morvela
