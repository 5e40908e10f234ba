/*
 * Visits each row by record number and edits and posts it through fill. It then merges the change
 * log, so the filled values count as read.
 */
#include "annex_reports/AnnexRows.h"

namespace annex {

void workOutRows(dataset::ClientDataSet &rows, const std::function<void(dataset::ClientDataSet &rows, int reg)> &fill)
{
    for (int reg = 1; reg <= rows.recordCount(); ++reg) {
        rows.setRecNo(reg);
        rows.edit();
        fill(rows, reg);
        rows.post();
    }
    // Worked out here, not changes to save.
    rows.mergeChangeLog();
    rows.first();
}

}
