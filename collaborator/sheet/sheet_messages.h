// What importing a spreadsheet tells the operator, in UTF-8 ("\r" breaks a line).
// Texts that end with ": " are followed by the file's path.
#pragma once

#include "sheet.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvela {

// Ctrl+I: importing a spreadsheet.
inline constexpr std::string_view kImportAction = "IMPORTAR PLANILHA";
inline constexpr std::string_view kImportTitle = "IMPORTAR PLANILHA";
inline constexpr std::string_view kSheetFileType = "PLANILHAS";
inline constexpr std::string_view kImportButton = "IMPORTAR";
inline constexpr std::string_view kPasteButton = "COLAR";

// Ctrl+Shift+V: the import window on the clipboard's cells, with no file.
inline constexpr std::string_view kPasteCellsAction = "COLAR CÉLULAS DE PLANILHA";

// Followed by the path, then by the advice.
inline constexpr std::string_view kBinaryFileMessage = "O ARQUIVO NÃO É UMA PLANILHA EM TEXTO: ";
inline constexpr std::string_view kBinaryFileAdvice =
    "\rABRA-O NA PLANILHA, USE \"SALVAR COMO\" E ESCOLHA O TIPO \"CSV\".";

// A workbook (.xlsx, .ods) the import cannot read; the last two end with a line break before
// the path.
inline constexpr std::string_view kNotWorkbookMessage =
    "O ARQUIVO NÃO É UMA PLANILHA .XLSX OU .ODS: ";
inline constexpr std::string_view kDamagedWorkbookMessage = "A PLANILHA ESTÁ DANIFICADA: ";
// "A PLANILHA TEM MAIS DE 50 MB DE DADOS: " for a limit of 50 MB.
std::string WorkbookTooLargeMessage(std::uint64_t maxBytes);
inline constexpr std::string_view kEmptyWorkbookMessage = "A PLANILHA NÃO TEM LINHAS: ";
inline constexpr std::string_view kPasswordWorkbookMessage =
    "A PLANILHA TEM SENHA: ABRA-A NO EXCEL OU NO LIBREOFFICE, TIRE A SENHA E TENTE DE NOVO.\r";
inline constexpr std::string_view kOldExcelMessage =
    "PLANILHA DO EXCEL ANTIGO (.XLS): SALVE COMO .XLSX OU CSV.\r";

// The import window's choices and columns.
inline constexpr std::string_view kWorkbookSheetLabel = "PLANILHA:";

// A workbook's boolean cell, as Excel in Portuguese shows it (and the import understands it).
inline constexpr std::string_view kTrueCell = "VERDADEIRO";
inline constexpr std::string_view kFalseCell = "FALSO";

// Ctrl+Shift+V with no text to paste.
inline constexpr std::string_view kEmptyClipboardMessage = "A ÁREA DE TRANSFERÊNCIA NÃO TEM TEXTO.";

inline constexpr std::string_view kEncodingLabel = "CODIFICAÇÃO:";
// The encodings the CODIFICAÇÃO choice offers.
inline constexpr std::string_view kUtf8Name = "UTF-8";
inline constexpr std::string_view kUtf16LEName = "UTF-16 LE";
inline constexpr std::string_view kUtf16BEName = "UTF-16 BE";
inline constexpr std::string_view kWindows1252Name = "WINDOWS-1252";
inline constexpr std::string_view kSeparatorLabel = "SEPARADOR:";

// The form of the CPF that a row without a PIS gets.
inline constexpr std::string_view kCpfForm8Choice = "SEM PIS: 8 + CPF";
inline constexpr std::string_view kCpfForm9Choice = "SEM PIS: 9 + CPF";

// The import's own TIPO, for the rows of a sheet without a TIPO column.
inline constexpr std::string_view kImportTipoLabel = "TIPO:";

// The preview's own columns.
inline constexpr std::string_view kStatusHeading = "SITUAÇÃO";
inline constexpr std::string_view kOnlyProblemRowsLabel = "SÓ LINHAS COM PROBLEMA";
inline constexpr std::string_view kRecordHeading = "REGISTRO";
inline constexpr std::string_view kColumnHeading = "COLUNA "; // followed by its number
inline constexpr std::string_view kMissingColumnsMessage =
    "ESCOLHA AS COLUNAS NOME, PIS E MATRICULA.";

// The name of a column's role as the import window offers it.
std::string_view ColumnRoleName(TColumnRole role);

// "PONTO E VÍRGULA (;)", "VÍRGULA (,)", "TABULAÇÃO".
std::string_view SeparatorName(char16_t separator);

// What is wrong with a row.
std::string ProblemText(const TCellProblem& problem);

// "A IMPORTAR: n    IGNORADAS: m", under the preview.
std::string ImportCountsMessage(std::size_t imported, std::size_t skipped);

// "LINHA 46 DA PLANILHA".
std::string SheetRowName(std::size_t row);

// After an import, one line each: "COLABORADORES IMPORTADOS: n"; then, when there are any,
// "COM AVISO: k" and a line for each row imported with a warning, naming its row and the list
// line it became (from `firstListLine` on); then "LINHAS IGNORADAS: m" and a line for each row
// left out, with why.
std::vector<std::string> ImportSummaryLines(const TSheetImport& sheet, std::size_t firstListLine);

// A row imported all the same: "NOME COM 58 CARACTERES, GRAVADO COM 47: " and the name as the
// sheet wrote it.
std::string NomeCutText(const TSheetEntry& entry);
// A row imported with the nearest letters for those the clock lacks:
// "NOME: "OSIĆ" GRAVADO COMO "OSIC"".
std::string ReplacedLettersText(const TReplacedLetters& replaced);
inline constexpr std::string_view kPisIsCpfText = "O PIS É O CPF DA PESSOA: USADA A FORMA 8";

// What a row of the preview says beside it: its problems, or its warnings, each after "AVISO: ";
// empty for a row without either.
std::string RowStatusText(const TSheetEntry& entry);

// Over the progress bar of a workbook's reading, before the import window opens.
inline constexpr std::string_view kReadingWorkbookMessage = "LENDO A PLANILHA: ";

// Over the progress bar of a long sheet's reading and checking in the import window.
inline constexpr std::string_view kReadingSheetMessage =
    "LENDO E CONFERINDO AS LINHAS DA PLANILHA...";

// Over the progress bar of many lines going into the list, and when the operator gave it up.
inline constexpr std::string_view kAppendingLinesMessage = "IMPORTANDO AS LINHAS PARA A LISTA...";
inline constexpr std::string_view kImportCanceledMessage =
    "IMPORTAÇÃO CANCELADA: A LISTA NÃO MUDOU.";

// "ASPAS ABERTAS NA LINHA n E NUNCA FECHADAS", and the other doubts about how a row was read.
std::string ReadProblemText(TReadProblem problem, std::size_t row);

// Under a preview too wide to show whole: "MOSTRADAS AS PRIMEIRAS 200 DE 100000 COLUNAS".
std::string ShownColumnsNote(std::size_t shown, std::size_t columns);

} // namespace morvela
