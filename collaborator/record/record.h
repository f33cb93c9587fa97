// One collaborator as the operator entered it, and the record line the time clock imports for it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace morvela {

// The fields are Windows-1252 byte strings: one byte per character.
enum class TEntryOperation { eoInclusao, eoEdicao, eoExclusao };

// The operation of the TIPO item at `index` (0, 1 or 2); any other index is INCLUSAO.
TEntryOperation EntryOperationFromIndex(int index);

// The letter the clock expects for the operation: "I", "A" (edit) or "E" (delete).
char OperationLetter(TEntryOperation operation);

// The operation of a line's first field ("1+1+I", "1+1+A" or "1+1+E"); nothing for any other.
[[nodiscard]] std::optional<TEntryOperation> RecordOperation(std::string_view field);

struct TCollaboratorEntry {
    std::string Nome;
    std::string Pis;
    std::string Matricula;
    TEntryOperation Tipo = TEntryOperation::eoInclusao;
    bool VerificaDigital = false;
};

// The most characters each field takes, and the character between the fields of a line.
inline constexpr std::size_t kNomeLength = 50;
inline constexpr std::size_t kPisLength = 12;
inline constexpr std::size_t kMatriculaLength = 8;
inline constexpr char kFieldSeparator = '[';
// How every record line begins, before its operation letter.
inline constexpr std::string_view kRecordStart = "1+1+";

// The fields of a record line, in their order, and the values of the two flags.
enum TRecordField : std::size_t {
    rfOperation, // kRecordStart and the operation letter
    rfPis,
    rfNome,
    rfVerificaDigital, // kFlagOn or kFlagOff
    rfFifth,           // always kFlagOn
    rfMatricula,
    rfCount
};
inline constexpr std::string_view kFlagOn = "1";
inline constexpr std::string_view kFlagOff = "0";

// Left-pads with "0" to twelve characters; longer texts come back unchanged. Nothing is trimmed.
std::string PadPis(std::string_view pis);
// `digits` with zeros before them up to `length`; as they are when as long or longer.
std::string ZeroPadded(std::string_view digits, std::size_t length);

// True when Nome, Pis and Matricula each hold at least one character (blanks count).
bool IsEntryComplete(const TCollaboratorEntry& entry);

// "1+1+<op>[<pis>[<nome>[<flag>[1[<matricula>", values copied byte for byte, no terminator.
// Completeness is the caller's precondition.
std::string BuildRecordLine(const TCollaboratorEntry& entry);

// The fields of a line split at every separator: the first rfCount of them, and how many there
// are in all (a "[" typed into a value makes more).
struct TRecordFields {
    std::array<std::string_view, rfCount> Values{};
    std::size_t Count = 0;
    [[nodiscard]] bool IsRecord() const { return Count == rfCount; }
};
[[nodiscard]] TRecordFields SplitRecordFields(std::string_view line);

// The line with its PIS field replaced; nothing for a line that has not the record's fields.
[[nodiscard]] std::optional<std::string> WithPisField(std::string_view line, std::string_view pis);

} // namespace morvela
