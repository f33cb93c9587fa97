#include "sheet.h"

#include "lines.h"
#include "record_check.h"

#include <optional>
#include <unordered_map>
#include <utility>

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

// The rows taken so far, each by its index in the sheet. A row of a person already taken is never
// taken, so every person stands for one row and a repeated line needs no map of its own: it is
// that row's line. What a row that repeats another needs is built again from the other row.
class TTakenRows {
public:
    explicit TTakenRows(const TSheetImport& sheet) : sheet_(sheet) {}

    void Add(const TRecordKeys& keys, std::size_t index) {
        persons_.try_emplace(keys.Person, index);
        if (!keys.Matricula.empty()) {
            matriculas_.try_emplace(keys.Matricula, index);
        }
    }

    // As TTaken::ProblemOf.
    [[nodiscard]] std::optional<TCellProblem> ProblemOf(const std::string& line,
                                                        const TRecordKeys& keys) const {
        if (const auto found = persons_.find(keys.Person); found != persons_.end()) {
            auto [earlierLine, earlier] = RowAt(found->second);
            if (earlierLine == line) {
                return Repeats(TProblemKind::pkRepeatedRow, {.Line = earlier.Line});
            }
            earlier.ByCpf = earlier.ByCpf || keys.ByCpf;
            return Repeats(TProblemKind::pkSamePerson, earlier);
        }
        // The row that took this MATRICULA is of another person: this one's was not taken.
        if (const auto found = matriculas_.find(keys.Matricula); found != matriculas_.end()) {
            return Repeats(TProblemKind::pkMatriculaOther, RowAt(found->second).second);
        }
        return std::nullopt;
    }

private:
    // A taken row's line, and where it is with whether it holds a CPF form.
    [[nodiscard]] std::pair<std::string, TRepeatedAt> RowAt(std::size_t index) const {
        const TSheetEntry& entry = sheet_.Rows[index];
        std::string line = BuildRecordLine(entry.Entry);
        const auto keys = RecordKeys(line);
        const TRepeatedAt at{.Line = entry.RowNumber, .ByCpf = keys && keys->ByCpf};
        return {std::move(line), at};
    }

    const TSheetImport& sheet_;
    std::unordered_map<std::string, std::size_t> persons_;
    std::unordered_map<std::string, std::size_t> matriculas_;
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
    TTakenRows rows(sheet);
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
            rows.Add(*keys, index);
        }
    }
    CountRows(sheet);
}

} // namespace morvela
