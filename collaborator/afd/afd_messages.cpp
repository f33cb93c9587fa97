/*
 * Turns what was read from a clock's file, and the outcome of checking a list against it, into
 * Portuguese text. The functions only read the structs they are given and keep nothing between
 * calls. The literals are UTF-8, so names and identifiers taken from those structs go through
 * Cp1252ToUtf8 before they are joined to them. One helper words a single fault, and the warnings
 * collect its sentences, adding a tally for faults that were counted but not listed.
 */
#include "afd_messages.h"

#include "cp1252.h"

#include <array>
#include <cstdio>

namespace morvela {
namespace {

// Pads to two digits, 7 to "07"; a larger number is not cut, and the buffer has room for any
// 32-bit int.
std::string Two(int value) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "%02d", value);
    return text.data();
}

std::string Number(std::uint64_t value) {
    return std::to_string(value);
}

std::string LinePrefix(std::uint64_t line) {
    return "LINHA " + Number(line) + ": ";
}

std::string LayoutName(TAfdLayout layout) {
    switch (layout) {
    case TAfdLayout::al1510:
        return "PORTARIA 1510 (PIS)";
    case TAfdLayout::al671:
        return "PORTARIA 671 (CPF)";
    case TAfdLayout::alVariant:
        return "VARIANTE COM CRC, FORA DA PORTARIA (LIDA COMO 1510)";
    case TAfdLayout::alUnknown:
        break;
    }
    return "DESCONHECIDO";
}

// Found and Expected change meaning with the fault: line lengths, NSRs or record counts. A new
// kind of fault needs its own case here, or its text comes out empty.
std::string FaultText(const TAfdFaultLine& fault) {
    const std::string type = Number(static_cast<std::uint64_t>(fault.Type));
    switch (fault.Fault) {
    case TAfdFault::afUnknownType:
        return LinePrefix(fault.Line) + "TIPO DE REGISTRO DESCONHECIDO";
    case TAfdFault::afWrongLength: {
        const std::string record = fault.Type == 9 ? "TRAILER" : "REGISTRO DO TIPO " + type;
        // An Expected of 0 stands for a length that fits no layout, so no number is asked for.
        return LinePrefix(fault.Line) + record + " COM " + Number(fault.Found) + " CARACTERES" +
               (fault.Expected == 0 ? ", QUE NENHUM LAYOUT TEM"
                                    : "; O LAYOUT PEDE " + Number(fault.Expected));
    }
    case TAfdFault::afBadDate:
        return LinePrefix(fault.Line) + "DATA OU HORA INVÁLIDA";
    case TAfdFault::afBadOperation:
        return LinePrefix(fault.Line) + "OPERAÇÃO QUE NÃO É I, A NEM E: IGNORADA";
    case TAfdFault::afBadPerson:
        return LinePrefix(fault.Line) + "PIS OU CPF QUE NÃO É SÓ DE DÍGITOS";
    case TAfdFault::afCrc:
        return LinePrefix(fault.Line) + "O CRC NÃO CONFERE";
    case TAfdFault::afCutLine:
        return LinePrefix(fault.Line) + "O ARQUIVO TERMINA NO MEIO DESTA LINHA";
    case TAfdFault::afNsrOrder:
        // Here Expected holds the NSR that came before: Found 7 and Expected 9 read "NSR 7 DEPOIS
        // DO NSR 9".
        return LinePrefix(fault.Line) + "NSR " + Number(fault.Found) + " DEPOIS DO NSR " +
               Number(fault.Expected) + ": O ARQUIVO FOI MEXIDO OU JUNTADO";
    case TAfdFault::afTrailerCount:
        // This fault concerns the whole file, so it has no line prefix. With Expected 10, Found 9
        // and type 3, the trailer counts 10 records of type 3 and the file has 9.
        return "O TRAILER CONTA " + Number(fault.Expected) + " REGISTROS DO TIPO " + type +
               "; O ARQUIVO TEM " + Number(fault.Found);
    case TAfdFault::afNoHeader:
        return "O ARQUIVO NÃO TEM CABEÇALHO";
    case TAfdFault::afNoTrailer:
        return "O ARQUIVO NÃO TEM TRAILER: PODE ESTAR INCOMPLETO";
    case TAfdFault::afNoChanges:
        return "O ARQUIVO NÃO TEM REGISTROS DE EMPREGADOS (TIPO 5)";
    case TAfdFault::afCount:
        break;
    }
    return {};
}

std::string OperationName(char operation) {
    switch (operation) {
    case 'I':
        return "INCLUSÃO";
    case 'A':
        return "ALTERAÇÃO";
    default:
        return "EXCLUSÃO";
    }
}

std::string ApplicationText(const TAfdChange& change) {
    return AfdTimeText(change.When) + " (NSR " + Number(change.Nsr) + ")";
}

} // namespace

std::string AfdDateText(const TAfdTime& time) {
    if (!time.IsValid()) {
        return "?";
    }
    return Two(time.Day) + "/" + Two(time.Month) + "/" + std::to_string(time.Year);
}

std::string AfdTimeText(const TAfdTime& time) {
    // Checked here as well as in AfdDateText, so that an invalid time gives a single "?" and not a
    // "?" followed by hours and minutes.
    if (!time.IsValid()) {
        return "?";
    }
    return AfdDateText(time) + " " + Two(time.Hour) + ":" + Two(time.Minute);
}

std::string AfdFacts(const TAfdFile& file) {
    const TAfdHeader& header = file.Header;
    std::string text;
    if (header.Line != 0) {
        text += "RELÓGIO (REP): " + Cp1252ToUtf8(header.RepNumber) + "\r";
        text += "EMPREGADOR: " + Cp1252ToUtf8(header.EmployerName) + "\r";
        // Only '2' selects CPF; any other type is labelled CNPJ.
        text += (header.EmployerIdType == '2' ? "CPF: " : "CNPJ: ") +
                Cp1252ToUtf8(header.EmployerId) + "\r";
        text += "PERÍODO: " + AfdDateText(header.First) + " A " + AfdDateText(header.Last) + "\r";
    }
    text += "LAYOUT: " + LayoutName(file.Layout) + "\r";
    if (file.NamesInUtf8) {
        text += "NOMES EM UTF-8\r";
    }
    std::uint64_t others = 0;
    // Types 3 and 5 have figures of their own below, so they are kept out of this sum.
    for (const int type : {2, 4, 6, 7}) {
        others += file.TypeCounts[static_cast<std::size_t>(type)];
    }
    text += "LINHAS: " + Number(file.Lines) +
            "    EMPREGADOS (TIPO 5): " + Number(file.TypeCounts[5]) +
            "    MARCAÇÕES (TIPO 3): " + Number(file.TypeCounts[3]) +
            "    OUTROS REGISTROS: " + Number(others);
    // The break goes in front of this optional line, so the text does not end in one when no CRC
    // was checked.
    if (file.CrcChecked != 0) {
        // The variant that matched more records is the one named, and a tie goes to KERMIT. With
        // 100 checked, 98 MODBUS matches and none for KERMIT, the line reads "CRC-16/MODBUS EM 98
        // DE 100 REGISTROS".
        const bool modbus = file.CrcModbusMatches > file.CrcKermitMatches;
        text += "\rCRC: " + std::string(modbus ? "CRC-16/MODBUS" : "CRC-16/KERMIT") + " EM " +
                Number(modbus ? file.CrcModbusMatches : file.CrcKermitMatches) + " DE " +
                Number(file.CrcChecked) + " REGISTROS";
    }
    return text;
}

std::vector<std::string> AfdWarnings(const TAfdFile& file) {
    std::vector<std::string> warnings;
    // Adds the listed faults of one kind in file.Faults order, then one line for the rest. If 250
    // were counted and 100 are listed, 100 sentences are followed by "E MAIS 150 LINHAS ASSIM."
    const auto faults = [&](TAfdFault kind) {
        std::uint64_t named = 0;
        for (const TAfdFaultLine& fault : file.Faults) {
            if (fault.Fault == kind) {
                warnings.push_back(FaultText(fault));
                ++named;
            }
        }
        // The comparison also guards the unsigned subtraction, which would wrap if more were
        // listed than counted.
        if (file.FaultCount(kind) > named) {
            warnings.push_back("E MAIS " + Number(file.FaultCount(kind) - named) +
                               " LINHAS ASSIM.");
        }
    };
    // The closing sentence explains how the file was read, so it is added only when such a fault
    // was counted.
    if (file.FaultCount(TAfdFault::afNsrOrder) != 0) {
        faults(TAfdFault::afNsrOrder);
        warnings.push_back("O RELÓGIO FOI LIDO NA ORDEM DO ARQUIVO, NÃO NA DO NSR");
    }
    if (file.Layout == TAfdLayout::alVariant) {
        warnings.push_back("LAYOUT FORA DA PORTARIA (VARIANTE COM CRC): CONFIRA NO RELÓGIO");
    }
    for (std::size_t kind = 0; kind < file.FaultCounts.size(); ++kind) {
        // Already reported above; without this test it would appear twice. The other kinds follow
        // in the order of the enumeration, so reordering TAfdFault reorders the warnings.
        if (static_cast<TAfdFault>(kind) != TAfdFault::afNsrOrder) {
            faults(static_cast<TAfdFault>(kind));
        }
    }
    return warnings;
}

std::vector<std::string> HistoryNotes(const TRoster& roster) {
    std::vector<std::string> notes;
    for (const TReplayedChange& replayed : roster.Changes) {
        if (replayed.AddsUp()) {
            continue;
        }
        const TAfdChange& change = replayed.Change;
        notes.push_back("NSR " + Number(change.Nsr) + " (" + AfdTimeText(change.When) +
                        "): " + OperationName(change.Operation) + " DE QUEM " +
                        (replayed.WasOn ? "JÁ" : "NÃO") + " ESTAVA NO RELÓGIO: " +
                        Cp1252ToUtf8(change.Field) + " " + Cp1252ToUtf8(change.Nome));
    }
    return notes;
}

// Each verdict reads only its own fields: Change for the two applied ones, Since and SinceNsr for
// a person already there, NameHint for a PIS on a CPF clock. Whoever sets the verdict has to fill
// the matching fields.
std::string ClockVerdictText(const TListLineVerdict& verdict) {
    switch (verdict.Verdict) {
    case TClockVerdict::cvApplied:
        return "APLICADA EM " + ApplicationText(verdict.Change);
    case TClockVerdict::cvAppliedOtherName:
        return "APLICADA, NOME NO RELÓGIO: " + Cp1252ToUtf8(verdict.Change.Nome);
    case TClockVerdict::cvNotFound:
        return "NÃO ENCONTRADA NO RELÓGIO";
    case TClockVerdict::cvAlreadyOn:
        return "JÁ ESTAVA NO RELÓGIO DESDE " + AfdTimeText(verdict.Since) + " (NSR " +
               Number(verdict.SinceNsr) + ")";
    case TClockVerdict::cvPisOnCpfClock: {
        std::string text = "O RELÓGIO USA CPF; ESTA LINHA TEM PIS";
        // The hint may be absent, and the sentence is complete without it. It rests on the name
        // alone, hence the "TALVEZ" in its wording.
        if (verdict.NameHint) {
            text += " (PELO NOME, TALVEZ O CPF " + Cp1252ToUtf8(verdict.NameHint->Field) +
                    ", NSR " + Number(verdict.NameHint->Nsr) + ")";
        }
        return text;
    }
    }
    return {};
}

std::string RosterCountText(std::size_t people, std::size_t offList) {
    return "NO RELÓGIO: " + std::to_string(people) +
           "    FORA DA LISTA: " + std::to_string(offList);
}

} // namespace morvela
