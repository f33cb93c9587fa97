// Every text of CONFERIR COM O RELÓGIO, in UTF-8 ("\r" breaks a line).
#pragma once

#include "afd_reconcile.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace morvela {

inline constexpr std::string_view kCheckClockCaption = "CONFERIR COM O RELÓGIO";
inline constexpr std::string_view kClockFileTitle = "ABRIR AFD DO RELÓGIO";
inline constexpr std::string_view kClockFileType = "AFD";
inline constexpr std::string_view kListOnClockHeading = "A LISTA NO RELÓGIO";
inline constexpr std::string_view kWhoIsOnClockHeading = "QUEM ESTÁ NO RELÓGIO";
inline constexpr std::string_view kAddExclusionsButton = "ACRESCENTAR EXCLUSÕES";
inline constexpr std::string_view kCloseButton = "FECHAR";
inline constexpr std::string_view kReadingClockFile = "LENDO O AFD DO RELÓGIO:";
inline constexpr std::string_view kWarningsHeading = "AVISOS:";
inline constexpr std::string_view kHistoryHeading = "HISTÓRICO QUE NÃO FECHA:";
// Followed by the file's path.
inline constexpr std::string_view kNotAnAfdMessage = "O ARQUIVO NÃO É UM AFD DO RELÓGIO: ";
inline constexpr std::string_view kReadErrorMessage = "ERRO AO LER O ARQUIVO: ";

// The columns of the two tables.
inline constexpr std::string_view kLineColumn = "LINHA";
inline constexpr std::string_view kRecordColumn = "REGISTRO";
inline constexpr std::string_view kOnClockColumn = "NO RELÓGIO";
inline constexpr std::string_view kNomeColumn = "NOME";
inline constexpr std::string_view kPisColumn = "PIS";
inline constexpr std::string_view kCpfColumn = "CPF";
inline constexpr std::string_view kSinceColumn = "DESDE";
inline constexpr std::string_view kChangedColumn = "ÚLTIMA MUDANÇA";
inline constexpr std::string_view kOnListColumn = "NA LISTA";
inline constexpr std::string_view kOffListMark = "FORA DA LISTA";

// "dd/mm/aaaa hh:mm" and "dd/mm/aaaa"; "?" for what is no date.
[[nodiscard]] std::string AfdTimeText(const TAfdTime& time);
[[nodiscard]] std::string AfdDateText(const TAfdTime& time);

// The clock and the file: REP number, employer, period, layout, the names' encoding where it is
// UTF-8, counts and CRC, one a line.
[[nodiscard]] std::string AfdFacts(const TAfdFile& file);
// What is wrong with the file, one text each, the named lines first; NSRs out of order before
// anything else, as they change who the window says is on the clock.
[[nodiscard]] std::vector<std::string> AfdWarnings(const TAfdFile& file);
// Each change that does not add up (TReplayedChange::AddsUp), in the file's order.
[[nodiscard]] std::vector<std::string> HistoryNotes(const TRoster& roster);

// What the clock did with a record line of the list.
[[nodiscard]] std::string ClockVerdictText(const TListLineVerdict& verdict);

// "NO RELÓGIO: n    FORA DA LISTA: m"
[[nodiscard]] std::string RosterCountText(std::size_t people, std::size_t offList);

} // namespace morvela
