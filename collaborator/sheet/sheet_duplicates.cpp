#include "sheet.h"

#include "lines.h"
#include "record_check.h"

#include <optional>
#include <unordered_map>

namespace morvela {
namespace {

// A row's problem against the earlier row or list line `at`, under the column it concerns.
TCellProblem Repeats(TProblemKind kind, TRepeatedAt at) {
    const TColumnRole column = kind == TProblemKind::pkSamePerson       ? TColumnRole::crPis
                               : kind == TProblemKind::pkMatriculaOther ? TColumnRole::crMatricula
                                                                        : TColumnRole::crIgnorar;
    return {.Column = column, .Kind = kind, .Repeated = at};
}

// A MATRICULA's first line, and the person it stands under there.
struct TMatriculaSeen {
    TRepeatedAt At;
    std::string Person;
};

// What the list and the rows taken so far hold, each value with its first line.
class TTaken {
public:
    void Add(const std::string& line, const TRecordKeys& keys, TRepeatedAt at) {
        lines_.try_emplace(line, at);
        at.ByCpf = keys.ByCpf;
        persons_.try_emplace(keys.Person, at);
        if (!keys.Matricula.empty()) {
            matriculas_.try_emplace(keys.Matricula, TMatriculaSeen{at, keys.Person});
        }
    }

    // The problem of a row with this line and these keys, or none.
    [[nodiscard]] std::optional<TCellProblem> ProblemOf(const std::string& line,
                                                        const TRecordKeys& keys) const {
        if (const auto found = lines_.find(line); found != lines_.end()) {
            return Repeats(TProblemKind::pkRepeatedRow, found->second);
        }
        if (const auto found = persons_.find(keys.Person); found != persons_.end()) {
            TRepeatedAt at = found->second;
            at.ByCpf = at.ByCpf || keys.ByCpf;
            return Repeats(TProblemKind::pkSamePerson, at);
        }
        if (const auto found = matriculas_.find(keys.Matricula);
            found != matriculas_.end() && found->second.Person != keys.Person) {
            return Repeats(TProblemKind::pkMatriculaOther, found->second.At);
        }
        return std::nullopt;
    }

private:
    std::unordered_map<std::string, TRepeatedAt> lines_;
    std::unordered_map<std::string, TRepeatedAt> persons_;
    std::unordered_map<std::string, TMatriculaSeen> matriculas_;
};

} // namespace

void MarkDuplicates(TSheetImport& sheet, std::string_view listText, const TProgress& progress) {
    TTaken list;
    std::size_t number = 0;
    ForEachLine(listText, [&](std::string_view line) {
        ++number;
        if (const auto keys = RecordKeys(line)) {
            list.Add(std::string(line), *keys, {.Line = number, .InList = true});
        }
        return true;
    });
    // A row against the list first: what is already on the clock's list matters most.
    TTaken rows;
    for (std::size_t index = 0; index < sheet.Rows.size(); ++index) {
        if (!GoesOn(progress, index, index, sheet.Rows.size())) {
            return;
        }
        TSheetEntry& entry = sheet.Rows[index];
        if (!entry.Importable()) {
            continue;
        }
        const std::string line = BuildRecordLine(entry.Entry);
        const auto keys = RecordKeys(line);
        if (!keys) {
            continue;
        }
        auto problem = list.ProblemOf(line, *keys);
        if (!problem) {
            problem = rows.ProblemOf(line, *keys);
        }
        if (problem) {
            entry.Problems.push_back(*problem);
        } else {
            rows.Add(line, *keys, {.Line = entry.RowNumber});
        }
    }
    CountRows(sheet);
}

} // namespace morvela
