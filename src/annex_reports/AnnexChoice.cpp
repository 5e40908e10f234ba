/*
 * Turns the chooser's year, month and entity into the periods and header texts the annexes print.
 */
#include "annex_reports/AnnexChoice.h"

namespace annex {

const QStringList &mesesDeReferencia()
{
    static const QStringList meses = {
        QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"), QStringLiteral("03 - Março"),
        QStringLiteral("04 - Abril"),   QStringLiteral("05 - Maio"),      QStringLiteral("06 - Junho"),
        QStringLiteral("07 - Julho"),   QStringLiteral("08 - Agosto"),    QStringLiteral("09 - Setembro"),
        QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"),  QStringLiteral("12 - Dezembro"),
    };
    return meses;
}

// QDate rejects a month such as 0 or 13, giving nullopt. daysInMonth takes leap years into
// account: (2012, 2) gives 1 to 29 February.
std::optional<Periodo> periodoDoMes(int ano, int mes)
{
    const QDate primeiro(ano, mes, 1);
    if (!primeiro.isValid())
        return std::nullopt;
    return Periodo{primeiro, QDate(ano, mes, primeiro.daysInMonth())};
}

// Example: (2013, 1) gives 2 January to 31 January; (2013, 3) stays 1 to 31 March.
std::optional<Periodo> periodoDoChooser(int ano, int mes)
{
    auto p = periodoDoMes(ano, mes);
    // 1 January carries the opening entries of the exercise, so the month's movement starts on the 2nd.
    if (p && mes == 1)
        p->ini = QDate(ano, 1, 2);
    return p;
}

// QStringList::value returns an empty string outside 0..11, so mes 0 gives "". The mid call turns
// "02 - Fevereiro" into "Fevereiro".
QString nomeDoMes(int mes)
{
    // the item's text after "09 - "
    return mesesDeReferencia().value(mes - 1).mid(5, 10);
}

QString referenciaMensal(int mes, const QString &exercicio)
{
    return QStringLiteral("Referência : ") + nomeDoMes(mes).toUpper() + QStringLiteral(" DE ") + exercicio;
}

QString referenciaAnual(const QString &exercicio)
{
    return QStringLiteral("Exercício : ") + exercicio;
}

QString rotuloEntidade(const AnnexChoice &choice)
{
    if (choice.consolidado())
        return QStringLiteral("Entidade: Consolidado");
    // With "03 - CAMARA MUNICIPAL", mid(4) keeps " CAMARA MUNICIPAL", and trimmed drops the
    // leading blank.
    return QStringLiteral("Entidade: ") + choice.entidade.mid(4, 50).trimmed();
}

QString entidadeNoTitulo(const QString &codEmp)
{
    return codEmp == QLatin1String("00") ? QStringLiteral("(Consolidado)")
                                         : QStringLiteral("(Empresa: %1)").arg(codEmp);
}

QString rotuloVinculo(const AnnexChoice &choice)
{
    const QString grupo = choice.grupoLimpo();
    if (grupo.isEmpty())
        return {};
    // With a group but no code, the text ends in "VINCODIGO = " with nothing after it.
    return QStringLiteral("VINGRUPO = ") + grupo + QStringLiteral(" VINCODIGO = ") + choice.codigoLimpo();
}

}
