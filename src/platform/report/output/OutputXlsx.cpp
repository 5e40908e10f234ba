// The report as an Excel workbook: one sheet, its column titles, its rows and totals; amounts as numbers
// and dates as dates, so a clerk can sum and sort them without converting text.
#include "report/output/OutputFormats.h"
#include "report/output/SheetCells.h"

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

struct Formats {
    NumberFormats numbers;
    lxw_format *date;
    lxw_format *timestamp;
};

// A cell as the report printed it: amounts as numbers rounded as shown, dates as dates, the rest as
// the printed text (codes keep their leading zeros).
bool writeCell(lxw_worksheet *ws, lxw_row_t row, lxw_col_t col, const SheetCell &cell, Formats &formats)
{
    if (cell.text.isEmpty())
        return true;
    lxw_error e = LXW_NO_ERROR;
    const auto &s = cell.value.storage();
    if (const auto number = printedNumber(cell)) {
        e = worksheet_write_number(ws, row, col, number->plain.toDouble(), formats.numbers.decimals(number->decimals));
    } else if (const auto *date = std::get_if<QDate>(&s); date && date->isValid()) {
        lxw_datetime dt = excelDate(*date);
        e = worksheet_write_datetime(ws, row, col, &dt, formats.date);
    } else if (const auto *ts = std::get_if<QDateTime>(&s); ts && ts->isValid()) {
        lxw_datetime dt = excelDate(ts->date(), ts->time());
        e = worksheet_write_datetime(ws, row, col, &dt, ts->time() == QTime(0, 0) ? formats.date : formats.timestamp);
    } else {
        const QByteArray text = cell.text.toUtf8();
        e = worksheet_write_string(ws, row, col, text.constData(), nullptr);
    }
    return e == LXW_NO_ERROR;
}

}

QString exportXlsx(const Sheet &sheet, const QString &title, const QString &path)
{
    // Written beside the final name and moved over it only when complete, so a failure leaves no cut file.
    const QFileInfo target(path);
    QTemporaryFile temp(target.dir().filePath(QStringLiteral(".xlsx-XXXXXX")));
    if (!temp.open())
        return cannotWrite(path);
    const QString tempPath = temp.fileName();
    temp.close();
    // The name is ours; the file is made again by the workbook, so it gets the permissions of any new file
    // (the temporary one is its owner's alone, and would stay so after the rename).
    QFile::remove(tempPath);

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
    Formats formats{NumberFormats(wb.get()), dateFormat, timestampFormat};

    bool ok = ws != nullptr;
    for (int c = 0; ok && c < int(sheet.titles.size()); ++c)
        ok = worksheet_write_string(ws, 0, lxw_col_t(c), sheet.titles[c].toUtf8().constData(), header) == LXW_NO_ERROR;
    lxw_row_t row = 1;
    auto writeLine = [&](const std::vector<SheetCell> &cells) {
        for (int c = 0; ok && c < int(cells.size()); ++c)
            ok = writeCell(ws, row, lxw_col_t(c), cells[c], formats);
        ++row;
    };
    for (const auto &cells : sheet.rows)
        writeLine(cells);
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
