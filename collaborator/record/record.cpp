/*
 * Writes and reads the "["-separated line of one collaborator. Building and changing a line both
 * end in JoinFields, which takes an array of views in the order of TRecordField. BuildRecordLine
 * fills that array from an entry, while WithPisField takes it from SplitRecordFields and swaps one
 * view. The views own no text, so what they point into has to live until the join is done or, for
 * a caller of SplitRecordFields, as long as the fields are read.
 */
#include "record.h"

#include <algorithm>

namespace morvela {

TEntryOperation EntryOperationFromIndex(int index) {
    switch (index) {
    case 1:
        return TEntryOperation::eoEdicao;
    case 2:
        return TEntryOperation::eoExclusao;
    default:
        return TEntryOperation::eoInclusao;
    }
}

char OperationLetter(TEntryOperation operation) {
    switch (operation) {
    case TEntryOperation::eoEdicao:
        return 'A';
    case TEntryOperation::eoExclusao:
        return 'E';
    case TEntryOperation::eoInclusao:
        break;
    }
    return 'I';
}

std::optional<TEntryOperation> RecordOperation(std::string_view field) {
    // Exactly one character must follow the prefix: "1+1+" and "1+1+IA" both stop here, so back()
    // below is the operation letter.
    if (field.size() != kRecordStart.size() + 1 || !field.starts_with(kRecordStart)) {
        return std::nullopt;
    }
    // The letters come from OperationLetter, so reading follows whatever writing uses.
    for (const TEntryOperation operation :
         {TEntryOperation::eoInclusao, TEntryOperation::eoEdicao, TEntryOperation::eoExclusao}) {
        if (field.back() == OperationLetter(operation)) {
            return operation;
        }
    }
    return std::nullopt;
}

namespace {

std::string JoinFields(const std::array<std::string_view, rfCount>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) {
            line += kFieldSeparator;
        }
        line += fields[i];
    }
    return line;
}

} // namespace

std::string ZeroPadded(std::string_view digits, std::size_t length) {
    // The min keeps the unsigned subtraction from wrapping: 11 digits to 12 give one zero, 13
    // digits give 12 - 12 = 0 zeros.
    std::string padded(length - std::min(length, digits.size()), '0');
    padded.append(digits);
    return padded;
}

std::string PadPis(std::string_view pis) {
    return ZeroPadded(pis, kPisLength);
}

bool IsEntryComplete(const TCollaboratorEntry& entry) {
    return !entry.Nome.empty() && !entry.Pis.empty() && !entry.Matricula.empty();
}

std::string BuildRecordLine(const TCollaboratorEntry& entry) {
    std::array<std::string_view, rfCount> fields;
    // A named local, because the array keeps only a view of it until JoinFields has copied the
    // bytes.
    const std::string operation = std::string(kRecordStart) + OperationLetter(entry.Tipo);
    fields[rfOperation] = operation;
    fields[rfPis] = entry.Pis;
    fields[rfNome] = entry.Nome;
    fields[rfVerificaDigital] = entry.VerificaDigital ? kFlagOn : kFlagOff;
    fields[rfFifth] = kFlagOn;
    fields[rfMatricula] = entry.Matricula;
    return JoinFields(fields);
}

TRecordFields SplitRecordFields(std::string_view line) {
    TRecordFields fields;
    for (;;) {
        const std::size_t end = line.find(kFieldSeparator);
        // Fields past the sixth are counted but not stored, so a line of eight gives Count 8
        // without writing beyond the array. An empty line still counts as one empty field.
        if (fields.Count < rfCount) {
            fields.Values[fields.Count] = line.substr(0, end);
        }
        ++fields.Count;
        if (end == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(end + 1);
    }
}

std::optional<std::string> WithPisField(std::string_view line, std::string_view pis) {
    TRecordFields fields = SplitRecordFields(line);
    if (!fields.IsRecord()) {
        return std::nullopt;
    }
    fields.Values[rfPis] = pis;
    return JoinFields(fields.Values);
}

} // namespace morvela
