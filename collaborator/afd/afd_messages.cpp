#include "afd_messages.h"

#include <array>
#include <cstdio>

namespace morvela {
namespace {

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

std::string FaultText(const TAfdFaultLine& fault) {
    const std::string type = Number(static_cast<std::uint64_t>(fault.Type));
    switch (fault.Fault) {
    case TAfdFault::afUnknownType:
        return LinePrefix(fault.Line) + "TIPO DE REGISTRO DESCONHECIDO";
    case TAfdFault::afWrongLength: {
        const std::string record = fault.Type == 9 ? "TRAILER" : "REGISTRO DO TIPO " + type;
        return LinePrefix(fault.Line) + record + " COM " + Number(fault.Found) + " CARACTERES" +
               (fault.Expected == 0 ? ", QUE NENHUM LAYOUT TEM"
                                    : "; O LAYOUT PEDE " + Number(fault.Expected));
    }
    case TAfdFault::afBadDate:
        return LinePrefix(fault.Line) + "DATA OU HORA INV\xC1LIDA";
    case TAfdFault::afBadOperation:
        return LinePrefix(fault.Line) + "OPERA\xC7\xC3O QUE N\xC3O \xC9 I, A NEM E: IGNORADA";
    case TAfdFault::afBadPerson:
        return LinePrefix(fault.Line) + "PIS OU CPF QUE N\xC3O \xC9 S\xD3 DE D\xCDGITOS";
    case TAfdFault::afCrc:
        return LinePrefix(fault.Line) + "O CRC N\xC3O CONFERE";
    case TAfdFault::afCutLine:
        return LinePrefix(fault.Line) + "O ARQUIVO TERMINA NO MEIO DESTA LINHA";
    case TAfdFault::afNsrOrder:
        return LinePrefix(fault.Line) + "NSR " + Number(fault.Found) + " DEPOIS DO NSR " +
               Number(fault.Expected) + ": O ARQUIVO FOI MEXIDO OU JUNTADO";
    case TAfdFault::afTrailerCount:
        return "O TRAILER CONTA " + Number(fault.Expected) + " REGISTROS DO TIPO " + type +
               "; O ARQUIVO TEM " + Number(fault.Found);
    case TAfdFault::afNoHeader:
        return "O ARQUIVO N\xC3O TEM CABE\xC7"
               "ALHO";
    case TAfdFault::afNoTrailer:
        return "O ARQUIVO N\xC3O TEM TRAILER: PODE ESTAR INCOMPLETO";
    case TAfdFault::afNoChanges:
        return "O ARQUIVO N\xC3O TEM REGISTROS DE EMPREGADOS (TIPO 5)";
    case TAfdFault::afCount:
        break;
    }
    return {};
}

std::string OperationName(char operation) {
    switch (operation) {
    case 'I':
        return "INCLUS\xC3O";
    case 'A':
        return "ALTERA\xC7\xC3O";
    default:
        return "EXCLUS\xC3O";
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
    if (!time.IsValid()) {
        return "?";
    }
    return AfdDateText(time) + " " + Two(time.Hour) + ":" + Two(time.Minute);
}

std::string AfdFacts(const TAfdFile& file) {
    const TAfdHeader& header = file.Header;
    std::string text;
    if (header.Line != 0) {
        text += "REL\xD3GIO (REP): " + header.RepNumber + "\r";
        text += "EMPREGADOR: " + header.EmployerName + "\r";
        text += (header.EmployerIdType == '2' ? "CPF: " : "CNPJ: ") + header.EmployerId + "\r";
        text +=
            "PER\xCDODO: " + AfdDateText(header.First) + " A " + AfdDateText(header.Last) + "\r";
    }
    text += "LAYOUT: " + LayoutName(file.Layout) + "\r";
    if (file.NamesInUtf8) {
        text += "NOMES EM UTF-8\r";
    }
    std::uint64_t others = 0;
    for (const int type : {2, 4, 6, 7}) {
        others += file.TypeCounts[static_cast<std::size_t>(type)];
    }
    text += "LINHAS: " + Number(file.Lines) +
            "    EMPREGADOS (TIPO 5): " + Number(file.TypeCounts[5]) +
            "    MARCA\xC7\xD5"
            "ES (TIPO 3): " +
            Number(file.TypeCounts[3]) + "    OUTROS REGISTROS: " + Number(others);
    if (file.CrcChecked != 0) {
        const bool modbus = file.CrcModbusMatches > file.CrcKermitMatches;
        text += "\rCRC: " + std::string(modbus ? "CRC-16/MODBUS" : "CRC-16/KERMIT") + " EM " +
                Number(modbus ? file.CrcModbusMatches : file.CrcKermitMatches) + " DE " +
                Number(file.CrcChecked) + " REGISTROS";
    }
    return text;
}

std::vector<std::string> AfdWarnings(const TAfdFile& file) {
    std::vector<std::string> warnings;
    const auto faults = [&](TAfdFault kind) {
        std::uint64_t named = 0;
        for (const TAfdFaultLine& fault : file.Faults) {
            if (fault.Fault == kind) {
                warnings.push_back(FaultText(fault));
                ++named;
            }
        }
        if (file.FaultCount(kind) > named) {
            warnings.push_back("E MAIS " + Number(file.FaultCount(kind) - named) +
                               " LINHAS ASSIM.");
        }
    };
    if (file.FaultCount(TAfdFault::afNsrOrder) != 0) {
        faults(TAfdFault::afNsrOrder);
        warnings.push_back("O REL\xD3GIO FOI LIDO NA ORDEM DO ARQUIVO, N\xC3O NA DO NSR");
    }
    if (file.Layout == TAfdLayout::alVariant) {
        warnings.push_back("LAYOUT FORA DA PORTARIA (VARIANTE COM CRC): CONFIRA NO REL\xD3GIO");
    }
    for (std::size_t kind = 0; kind < file.FaultCounts.size(); ++kind) {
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
                        (replayed.WasOn ? "J\xC1" : "N\xC3O") +
                        " ESTAVA NO REL\xD3GIO: " + change.Field + " " + change.Nome);
    }
    return notes;
}

std::string ClockVerdictText(const TListLineVerdict& verdict) {
    switch (verdict.Verdict) {
    case TClockVerdict::cvApplied:
        return "APLICADA EM " + ApplicationText(verdict.Change);
    case TClockVerdict::cvAppliedOtherName:
        return "APLICADA, NOME NO REL\xD3GIO: " + verdict.Change.Nome;
    case TClockVerdict::cvNotFound:
        return "N\xC3O ENCONTRADA NO REL\xD3GIO";
    case TClockVerdict::cvAlreadyOn:
        return "J\xC1 ESTAVA NO REL\xD3GIO DESDE " + AfdTimeText(verdict.Since) + " (NSR " +
               Number(verdict.SinceNsr) + ")";
    case TClockVerdict::cvPisOnCpfClock: {
        std::string text = "O REL\xD3GIO USA CPF; ESTA LINHA TEM PIS";
        if (verdict.NameHint) {
            text += " (PELO NOME, TALVEZ O CPF " + verdict.NameHint->Field + ", NSR " +
                    Number(verdict.NameHint->Nsr) + ")";
        }
        return text;
    }
    }
    return {};
}

std::string RosterCountText(std::size_t people, std::size_t offList) {
    return "NO REL\xD3GIO: " + std::to_string(people) +
           "    FORA DA LISTA: " + std::to_string(offList);
}

} // namespace morvela
