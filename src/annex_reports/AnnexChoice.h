#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// What the annex chooser hands every annex: the reference month, the entity and the link.
// The chooser's widgets fill it; annexes and tests only read it.
struct AnnexChoice {
    QString CodEmp = QStringLiteral("00");   // two digits, "00" = consolidated
    QDate DtIni;                             // chooser's period (January from the 2nd)
    QDate DtFim;
    int mes = 0;        // CBMES: 1..12, 0 when no month is chosen
    QString grupo;      // text of VGRUPO (link group), blanks allowed
    QString codigo;     // text of VCODIGO (link code), blanks allowed
    QString entidade;   // text of cboEnt, e.g. "03 - CAMARA MUNICIPAL"
    QString ano;        // the exercise year (AnoExercicio)

    bool consolidado() const { return CodEmp == QLatin1String("00"); }
    QString grupoLimpo() const { return grupo.trimmed(); }
    QString codigoLimpo() const { return codigo.trimmed(); }
};

namespace annex {

// The twelve items of the month chooser: "01 - Janeiro" ... "12 - Dezembro".
const QStringList &mesesDeReferencia();

struct Periodo {
    QDate ini;
    QDate fim;
};

// The chooser's period of a month of the exercise: the 1st to the last day, January from the 2nd.
// nullopt when the year or month is not valid.
std::optional<Periodo> periodoDoChooser(int ano, int mes);
// The calendar month, from the 1st (the annexes that compute their own period).
std::optional<Periodo> periodoDoMes(int ano, int mes);

// The month's name as the chooser shows it (9 -> "Setembro"); empty when no month is chosen.
QString nomeDoMes(int mes);

// Header labels shared by every annex.
QString referenciaMensal(int mes, const QString &exercicio);   // "Referência : SETEMBRO DE 2013"
QString referenciaAnual(const QString &exercicio);             // "Exercício : 2013"
QString rotuloEntidade(const AnnexChoice &choice);             // "Entidade: ..." / "Entidade: Consolidado"
// How the forms' titles name the entity: "(Consolidado)" for "00", else "(Empresa: 03)".
QString entidadeNoTitulo(const QString &codEmp);
// "VINGRUPO = 001 VINCODIGO = 002"; empty when no group is chosen (the label is then hidden).
QString rotuloVinculo(const AnnexChoice &choice);

}
