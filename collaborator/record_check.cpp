#include "record_check.h"

#include "collaborator_list.h"
#include "messages.h"
#include "record.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace morvela {
namespace {

constexpr std::size_t kFieldCount = 6;
constexpr std::string_view kOperationPrefix = "1+1+";

// The fields of a line, split at every separator; only the first kFieldCount are kept.
struct TFields {
    std::array<std::string_view, kFieldCount> Values{};
    std::size_t Count = 0;
};

TFields SplitFields(std::string_view line) {
    TFields fields;
    for (;;) {
        const std::size_t end = line.find(kFieldSeparator);
        if (fields.Count < kFieldCount) {
            fields.Values[fields.Count] = line.substr(0, end);
        }
        ++fields.Count;
        if (end == std::string_view::npos) {
            return fields;
        }
        line.remove_prefix(end + 1);
    }
}

bool IsDigit(char ch) {
    return ch >= '0' && ch <= '9';
}

bool IsBlank(char ch) {
    return ch == ' ' || ch == '\xA0'; // the no-break space looks the same
}

int Digit(char ch) {
    return ch - '0';
}

void Add(std::vector<TLineProblem>& problems, TLineProblemCode code, std::size_t number = 0) {
    problems.push_back({code, LineProblemText(code, number)});
}

bool IsOperation(std::string_view field) {
    return field.size() == kOperationPrefix.size() + 1 && field.starts_with(kOperationPrefix) &&
           (field.back() == OperationLetter(TEntryOperation::eoInclusao) ||
            field.back() == OperationLetter(TEntryOperation::eoEdicao) ||
            field.back() == OperationLetter(TEntryOperation::eoExclusao));
}

void CheckPis(std::vector<TLineProblem>& problems, std::string_view pis) {
    if (pis.size() != kPisLength || !std::all_of(pis.begin(), pis.end(), IsDigit) ||
        pis.front() != '0') {
        Add(problems, TLineProblemCode::pcPisDigits);
        return;
    }
    const std::string_view digits = pis.substr(1);
    if (digits.find_first_not_of('0') == std::string_view::npos) {
        Add(problems, TLineProblemCode::pcPisZero);
        return;
    }
    const int expected = PisCheckDigit(digits);
    if (Digit(digits.back()) != expected) {
        Add(problems,
            PassesCpfRule(digits) ? TLineProblemCode::pcPisLooksLikeCpf
                                  : TLineProblemCode::pcPisCheckDigit,
            static_cast<std::size_t>(expected));
    }
}

void CheckNome(std::vector<TLineProblem>& problems, std::string_view nome) {
    if (nome.empty()) {
        Add(problems, TLineProblemCode::pcNomeEmpty);
    } else if (std::all_of(nome.begin(), nome.end(), IsBlank)) {
        Add(problems, TLineProblemCode::pcNomeBlank);
    } else if (nome.size() > kNomeLength) {
        Add(problems, TLineProblemCode::pcNomeTooLong, nome.size());
    }
}

void CheckMatricula(std::vector<TLineProblem>& problems, std::string_view matricula) {
    if (matricula.empty()) {
        Add(problems, TLineProblemCode::pcMatriculaEmpty);
    } else if (matricula.size() > kMatriculaLength) {
        Add(problems, TLineProblemCode::pcMatriculaTooLong, matricula.size());
    }
}

// The check digit of a number under weights `first`, `first` - 1, ... (the CPF rule).
int CpfDigit(std::string_view digits, int first) {
    int sum = 0;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        sum += Digit(digits[i]) * (first - static_cast<int>(i));
    }
    const int digit = sum * 10 % 11;
    return digit == 10 ? 0 : digit;
}

} // namespace

int PisCheckDigit(std::string_view elevenDigits) {
    static constexpr std::array<int, 10> kWeights = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int sum = 0;
    for (std::size_t i = 0; i < kWeights.size(); ++i) {
        sum += Digit(elevenDigits[i]) * kWeights[i];
    }
    const int digit = 11 - sum % 11;
    return digit >= 10 ? 0 : digit;
}

bool PassesCpfRule(std::string_view elevenDigits) {
    // A number of one repeated digit passes the arithmetic but is no CPF.
    if (elevenDigits.find_first_not_of(elevenDigits.front()) == std::string_view::npos) {
        return false;
    }
    return CpfDigit(elevenDigits.substr(0, 9), 10) == Digit(elevenDigits[9]) &&
           CpfDigit(elevenDigits.substr(0, 10), 11) == Digit(elevenDigits[10]);
}

std::vector<TLineProblem> CheckRecordLine(std::string_view line) {
    std::vector<TLineProblem> problems;
    if (line.empty()) {
        Add(problems, TLineProblemCode::pcEmptyLine);
        return problems;
    }
    const TFields fields = SplitFields(line);
    if (fields.Count != kFieldCount) {
        Add(problems, TLineProblemCode::pcFieldCount, fields.Count);
    }
    if (!IsOperation(fields.Values[0])) {
        Add(problems, TLineProblemCode::pcOperation);
    }
    if (fields.Count > 1) {
        CheckPis(problems, fields.Values[1]);
    }
    if (fields.Count != kFieldCount) {
        return problems; // past the PIS, a missing or extra separator has shifted the fields
    }
    CheckNome(problems, fields.Values[2]);
    if (fields.Values[3] != "0" && fields.Values[3] != "1") {
        Add(problems, TLineProblemCode::pcFingerprintFlag);
    }
    if (fields.Values[4] != "1") {
        Add(problems, TLineProblemCode::pcFifthField);
    }
    CheckMatricula(problems, fields.Values[5]);
    return problems;
}

std::optional<TRecordKeys> RecordKeys(std::string_view line) {
    const TFields fields = SplitFields(line);
    if (fields.Count != kFieldCount) {
        return std::nullopt;
    }
    return TRecordKeys{std::string(fields.Values[1]), std::string(fields.Values[5])};
}

std::vector<TNumberedProblem>
CheckAcrossLines(const std::vector<std::optional<TRecordKeys>>& lines) {
    // For each PIS its first two lines; for each MATRICULA its first line and the first line
    // with another PIS than that one. Empty values are their lines' own problem.
    struct TTwo {
        std::size_t First;
        std::optional<std::size_t> Other;
    };
    std::unordered_map<std::string_view, TTwo> byPis;
    std::unordered_map<std::string_view, TTwo> byMatricula;
    byPis.reserve(lines.size());
    byMatricula.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i]) {
            continue;
        }
        const TRecordKeys& keys = *lines[i];
        if (!keys.Pis.empty()) {
            auto [pis, added] = byPis.try_emplace(keys.Pis, TTwo{i, std::nullopt});
            if (!added && !pis->second.Other) {
                pis->second.Other = i;
            }
        }
        if (!keys.Matricula.empty()) {
            auto [matricula, added] =
                byMatricula.try_emplace(keys.Matricula, TTwo{i, std::nullopt});
            if (!added && !matricula->second.Other &&
                lines[matricula->second.First]->Pis != keys.Pis) {
                matricula->second.Other = i;
            }
        }
    }
    std::vector<TNumberedProblem> problems;
    const auto add = [&problems](std::size_t line, TLineProblemCode code, std::size_t other) {
        problems.push_back({line + 1, {code, LineProblemText(code, other + 1)}});
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!lines[i]) {
            continue;
        }
        const TRecordKeys& keys = *lines[i];
        if (!keys.Pis.empty()) {
            const TTwo& pis = byPis.at(keys.Pis);
            if (pis.First != i) {
                add(i, TLineProblemCode::pcDuplicatePis, pis.First);
            } else if (pis.Other) {
                add(i, TLineProblemCode::pcDuplicatePis, *pis.Other);
            }
        }
        if (!keys.Matricula.empty()) {
            const TTwo& matricula = byMatricula.at(keys.Matricula);
            if (lines[matricula.First]->Pis != keys.Pis) {
                add(i, TLineProblemCode::pcMatriculaUnderTwoPis, matricula.First);
            } else if (matricula.Other) {
                add(i, TLineProblemCode::pcMatriculaUnderTwoPis, *matricula.Other);
            }
        }
    }
    return problems;
}

std::vector<TNumberedProblem> CheckList(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find(kLineBreak);
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        text.remove_prefix(end + kLineBreak.size());
    }
    std::vector<std::optional<TRecordKeys>> keys;
    keys.reserve(lines.size());
    for (const std::string_view line : lines) {
        keys.push_back(RecordKeys(line));
    }
    const std::vector<TNumberedProblem> across = CheckAcrossLines(keys);
    std::vector<TNumberedProblem> problems;
    auto next = across.begin();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        for (TLineProblem& problem : CheckRecordLine(lines[i])) {
            problems.push_back({i + 1, std::move(problem)});
        }
        for (; next != across.end() && next->Line == i + 1; ++next) {
            problems.push_back(*next);
        }
    }
    return problems;
}

std::string ListCheckSummary(const std::vector<TNumberedProblem>& problems) {
    if (problems.empty()) {
        return std::string(kListWithoutProblems);
    }
    std::string text(kListProblemsHeading);
    const std::size_t shown = std::min(problems.size(), kSummaryLimit);
    for (std::size_t i = 0; i < shown; ++i) {
        text += '\r';
        text += ListProblemLine(problems[i].Line, problems[i].Problem.Text);
    }
    if (problems.size() > shown) {
        text += '\r';
        text += MoreProblemsLine(problems.size() - shown);
    }
    return text;
}

} // namespace morvela
