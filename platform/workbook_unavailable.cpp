// A build without QuaZip (the Windows program, until QuaZip is cross-built beside Qt): a workbook
// is recognised and refused, and the operator is told to save it as CSV.
#include "workbook.h"

namespace morvela::platform {

TWorkbook ReadWorkbook(const QByteArray& /*bytes*/, const TWorkbookLimits& /*limits*/) {
    return {TWorkbookResult::wrUnavailable, {}};
}

} // namespace morvela::platform
