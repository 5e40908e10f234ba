#pragma once

#include "annex_reports/AnnexChoice.h"
#include "annex_reports/AnnexFrame.h"
#include "report/Layout.h"
#include "report/output/Output.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

// What the annex tests share: the chooser's choice, exact amounts, texts on the laid-out pages and
// the PDF as poppler reads it.
namespace kit {

// A month of 2013 as the chooser gives it, with its period.
inline AnnexChoice escolha(int mes, const QString &empresa = QStringLiteral("00"), const QString &grupo = {},
                           const QString &codigo = {})
{
    AnnexChoice c;
    c.mes = mes;
    const auto periodo = annex::periodoDoChooser(2013, mes);
    c.DtIni = periodo->ini;
    c.DtFim = periodo->fim;
    c.CodEmp = empresa;
    c.entidade = empresa == QLatin1String("03") ? QStringLiteral("03 - FUNDO MUNICIPAL DE SAUDE")
                                                : QStringLiteral("%1 - PREFEITURA MUNICIPAL").arg(empresa);
    c.grupo = grupo;
    c.codigo = codigo;
    c.ano = QStringLiteral("2013");
    return c;
}

inline db::Decimal dec(const char *text)
{
    return db::Decimal::parse(QString::fromLatin1(text)).value();
}

// A value of an annex's rows as text ("-" when empty), for expectations written as text.
inline QString campo(const dataset::ClientDataSet &rows, int row, const QString &field)
{
    const db::Value v = rows.valueAt(row, field);
    return v.isNull() ? QStringLiteral("-") : v.toString();
}

inline int ocorrencias(const report::Document &doc, const QString &text)
{
    int n = 0;
    for (const report::Page &p : doc.pages)
        n += int(p.texts().count(text));
    return n;
}

inline QString textos(const report::Document &doc)
{
    QStringList all;
    for (const report::Page &p : doc.pages)
        all << p.texts();
    return all.join(u'|');
}

// Every text item with exactly this text, in drawing order.
inline std::vector<const report::TextItem *> itens(const report::Page &page, const QString &text)
{
    std::vector<const report::TextItem *> out;
    for (const report::Item &item : page.items)
        if (const auto *t = std::get_if<report::TextItem>(&item); t && t->text == text)
            out.push_back(t);
    return out;
}

// The other non-empty texts on the anchor's line, left to right.
inline QStringList naLinha(const report::Page &page, const report::TextItem *anchor)
{
    std::vector<const report::TextItem *> line;
    for (const report::Item &item : page.items)
        if (const auto *t = std::get_if<report::TextItem>(&item);
            t && t != anchor && !t->text.isEmpty() && qAbs(t->rect.top() - anchor->rect.top()) < 0.1)
            line.push_back(t);
    std::sort(line.begin(), line.end(), [](auto a, auto b) { return a->rect.left() < b->rect.left(); });
    QStringList out;
    for (const auto *t : line)
        out << t->text;
    return out;
}

// The texts on the line of the first item with this text.
inline QStringList mesmaLinha(const report::Page &page, const QString &text)
{
    const report::TextItem *anchor = page.find(text);
    return anchor ? naLinha(page, anchor) : QStringList();
}

struct Pdf {
    int paginas = 0;
    double larguraMm = 0, alturaMm = 0;
    QString texto;
};

// Writes the document as PDF and reads it back with pdfinfo and pdftotext.
inline Pdf pdf(const report::Document &doc)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("anexo.pdf"));
    Pdf out;
    if (!report::exportDocument(doc, report::ExportFormat::Pdf, path).isEmpty())
        return out;
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished();
    const QString meta = QString::fromUtf8(info.readAllStandardOutput());
    out.paginas = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(meta).captured(1).toInt();
    const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+) pts")).match(meta);
    out.larguraMm = size.captured(1).toDouble() * 25.4 / 72;
    out.alturaMm = size.captured(2).toDouble() * 25.4 / 72;
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    text.waitForFinished();
    out.texto = QString::fromUtf8(text.readAllStandardOutput());
    return out;
}

inline bool mesmoTamanho(const Pdf &p, double larguraMm, double alturaMm)
{
    return qAbs(p.larguraMm - larguraMm) < 1 && qAbs(p.alturaMm - alturaMm) < 1;
}

}
