/*
 * Turns a collaborator's entry into one line of the list file. BuildRecordLine copies the fields
 * as they are, so padding the PIS and checking for empty fields must come before it.
 */
#include "record.h"

namespace morvela {

// Any index outside the list, such as -1, means an inclusion.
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

std::string PadPis(std::string_view pis) {
    // A longer number is returned whole, never cut.
    if (pis.size() >= kPisLength) {
        return std::string(pis);
    }
    std::string padded(kPisLength - pis.size(), '0');
    padded.append(pis);
    return padded;
}

bool IsEntryComplete(const TCollaboratorEntry& entry) {
    return !entry.Nome.empty() && !entry.Pis.empty() && !entry.Matricula.empty();
}

std::string BuildRecordLine(const TCollaboratorEntry& entry) {
    std::string line;
    // Only a capacity: a wrong figure would cost an allocation, not change the line.
    line.reserve(14 + entry.Pis.size() + entry.Nome.size() + entry.Matricula.size());
    line += kRecordStart;
    line += OperationLetter(entry.Tipo);
    line += kFieldSeparator;
    line += entry.Pis;
    line += kFieldSeparator;
    line += entry.Nome;
    // Only the first flag varies; the field after it is always 1.
    line += entry.VerificaDigital ? "[1[1[" : "[0[1[";
    line += entry.Matricula;
    return line;
}

} // namespace morvela
