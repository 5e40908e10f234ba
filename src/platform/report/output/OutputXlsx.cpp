// The report's rows as an Excel workbook: one sheet, a header row, numbers as numbers and dates as dates,
// so a clerk can sum and sort them without converting text.
#include "report/Format.h"
#include "report/output/OutputFormats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <map>
#include <memory>

namespace report {

namespace {

struct WorkbookCloser {
    void operator()(lxw_workbook *wb) const
    {
        if (wb)
            workbook_close(wb);
    }
};

// One cell format per number of decimals, made on first use.
class NumberFormats {
public:
    explicit NumberFormats(lxw_workbook *wb) : m_wb(wb) { }

    lxw_format *decimals(int scale)
    {
        auto it = m_formats.find(scale);
        if (it != m_formats.end())
            return it->second;
        lxw_format *f = workbook_add_format(m_wb);
        const std::string pattern = scale > 0 ? "#,##0." + std::string(size_t(scale), '0') : "0";
        format_set_num_format(f, pattern.c_str());
        return m_formats[scale] = f;
    }

private:
    lxw_workbook *m_wb;
    std::map<int, lxw_format *> m_formats;
};

lxw_datetime excelDate(const QDate &d, const QTime &t = QTime(0, 0))
{
    return lxw_datetime{d.year(), d.month(), d.day(), t.hour(), t.minute(), double(t.second())};
}

bool writeCell(lxw_worksheet *ws, lxw_row_t row, lxw_col_t col, const db::Value &v, NumberFormats &numbers,
               lxw_format *dateFormat, lxw_format *timestampFormat)
{
    lxw_error e = LXW_NO_ERROR;
    const auto &s = v.storage();
    if (v.isNull())
        return true;
    if (const auto *d = std::get_if<db::Decimal>(&s))
        e = worksheet_write_number(ws, row, col, d->toDouble(), numbers.decimals(d->scale()));
    else if (const auto *i = std::get_if<qint64>(&s))
        e = worksheet_write_number(ws, row, col, double(*i), numbers.decimals(0));
    else if (const auto *f = std::get_if<double>(&s))
        e = worksheet_write_number(ws, row, col, *f, nullptr);
    else if (const auto *date = std::get_if<QDate>(&s)) {
        lxw_datetime dt = excelDate(*date);
        e = worksheet_write_datetime(ws, row, col, &dt, dateFormat);
    } else if (const auto *ts = std::get_if<QDateTime>(&s)) {
        const bool midnight = ts->time() == QTime(0, 0);
        lxw_datetime dt = excelDate(ts->date(), ts->time());
        e = worksheet_write_datetime(ws, row, col, &dt, midnight ? dateFormat : timestampFormat);
    } else {
        const QByteArray text = plainText(v).toUtf8();
        e = worksheet_write_string(ws, row, col, text.constData(), nullptr);
    }
    return e == LXW_NO_ERROR;
}

}

QString exportXlsx(const dataset::ClientDataSet &data, const QString &title, const QString &path)
{
    // Written beside the final name and moved over it only when complete, so a failure leaves no cut file.
    const QFileInfo target(path);
    QTemporaryFile temp(target.dir().filePath(QStringLiteral(".xlsx-XXXXXX")));
    if (!temp.open())
        return cannotWrite(path);
    const QString tempPath = temp.fileName();
    temp.close();

    std::unique_ptr<lxw_workbook, WorkbookCloser> wb(workbook_new(QFile::encodeName(tempPath).constData()));
    if (!wb)
        return cannotWrite(path);
    // Sheet names are at most 31 characters and some characters are not allowed in them.
    QString sheetName = title.left(31);
    sheetName.replace(QRegularExpression(QStringLiteral("[\\[\\]:*?/\\\\]")), QStringLiteral("_"));
    if (sheetName.trimmed().isEmpty())
        sheetName = QStringLiteral("Relatório");
    lxw_worksheet *ws = workbook_add_worksheet(wb.get(), sheetName.toUtf8().constData());
    lxw_format *header = workbook_add_format(wb.get());
    format_set_bold(header);
    lxw_format *dateFormat = workbook_add_format(wb.get());
    format_set_num_format(dateFormat, "dd/mm/yyyy");
    lxw_format *timestampFormat = workbook_add_format(wb.get());
    format_set_num_format(timestampFormat, "dd/mm/yyyy hh:mm:ss");
    NumberFormats numbers(wb.get());

    bool ok = ws != nullptr;
    const QStringList names = data.fieldNames();
    for (int c = 0; ok && c < int(names.size()); ++c)
        ok = worksheet_write_string(ws, 0, lxw_col_t(c), names[c].toUtf8().constData(), header) == LXW_NO_ERROR;
    for (int r = 0; ok && r < data.recordCount(); ++r)
        for (int c = 0; ok && c < int(names.size()); ++c)
            ok =
                writeCell(ws, lxw_row_t(r + 1), lxw_col_t(c), data.valueAt(r, c), numbers, dateFormat, timestampFormat);
    const lxw_error closed = workbook_close(wb.release());
    if (!ok || closed != LXW_NO_ERROR) {
        QFile::remove(tempPath);
        return cannotWrite(path);
    }
    QFile::remove(path);
    if (!QFile::rename(tempPath, path)) {
        QFile::remove(tempPath);
        return cannotWrite(path);
    }
    return {};
}

}
