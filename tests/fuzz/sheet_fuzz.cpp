// Any bytes through the spreadsheet reader, the mapping, the reading of a saved list and the
// record line check: each must end, with no crash and nothing left allocated. A libFuzzer entry
// point, so that the same target runs under clang's fuzzer (scripts/fuzz.sh) and under the random
// driver of ./test.
#include "collaborator_list.h"
#include "list_opening.h"
#include "pis_field.h"
#include "record.h"
#include "record_check.h"
#include "sheet.h"
#include "sheet_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace morvela;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The bytes as UTF-16 units, as a decoder hands them over, lone surrogates included.
    std::u16string text(size / 2, u'\0');
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        text[i / 2] = static_cast<char16_t>(data[i] | (data[i + 1] << 8));
    }
    for (const std::u16string_view input : {std::u16string_view(text), std::u16string_view()}) {
        (void)LooksLikeBinary(input);
        const char16_t separator = DetectSeparator(input);
        const std::vector<TSheetRow> rows = ReadSheetRows(input, separator);
        const TSheetLayout layout = FindSheetLayout(rows);
        const TSheetImport sheet = MapSheet(rows, layout, {});
        Check(sheet.Importable + sheet.SkippedRows.size() == sheet.Rows.size());
        for (const std::string& line : ImportedRecordLines(sheet)) {
            // Every imported line is a record the fields could have built: six fields.
            Check(line.size() <= 82 && std::count(line.begin(), line.end(), kFieldSeparator) == 5);
            Check(line.find_first_of("\r\n", 0) == std::string::npos);
            (void)CheckRecordLine(line);
        }
    }
    (void)IsSavedList(bytes);
    (void)FirstLineWithoutText(bytes);
    // The record line check over whatever a file holds; every line of its text counted once.
    std::size_t lines = 0;
    ForEachLine(bytes, [&lines](std::string_view) {
        ++lines;
        return true;
    });
    for (const TNumberedProblem& problem : CheckList(bytes)) {
        Check(problem.Line >= 1 && problem.Line <= lines);
    }
    // The PIS field's rule on the first twelve bytes, and its CPF forms made from them.
    const std::string_view field = bytes.substr(0, kPisLength);
    const TPisVerdict verdict = CheckPisField(field);
    Check(verdict.Expected >= 0 && verdict.Expected <= 9);
    for (const TPisForm form : {TPisForm::pfCpf8, TPisForm::pfCpf9}) {
        if (const auto made = CpfField(field, form)) {
            Check(CheckPisField(*made) == TPisVerdict{form});
        }
    }
    return 0;
}
