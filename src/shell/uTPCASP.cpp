/*
 * Works out which state's tables and chart a client's state and exercise use, and fetches the
 * accounting filters of an expense category or a revenue code. TPCASP reads the state's flags once
 * on construction through the injected IPCASPDataAccess. Each lookup then turns the code into the
 * state's digit form with TCatec or TCodre and queries the table for the chosen state and
 * exercise. It copies the first row's columns into a new shared result object. The position
 * IndiceUF returns selects the per-state code lengths.
 */
#include "shell/uTPCASP.h"

#include <array>

namespace {

// Same order as TPCASPUF, so the position IndiceUF finds is the enum value.
constexpr std::array<const char *, 27> kUF = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                              "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                              "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// States with their own chart keep longer codes; the rest use the standard lengths.
QString subItemPadrao(int uf)
{
    // uf is an IndiceUF position; -1 and every state not listed fall to the default.
    switch (uf) {
    case ufPR: return QStringLiteral("0000");
    case ufRO: return QStringLiteral("000000");
    case ufTO: return QStringLiteral("00000000");
    default: return QStringLiteral("00");
    }
}

int tamanhoReceita(int uf)
{
    // Digits kept of a revenue code: PR 12, RO 14, TO 16, all others 8.
    switch (uf) {
    case ufPR: return 12;
    case ufRO: return 14;
    case ufTO: return 16;
    default: return 8;
    }
}

// Splits a code at dots and blanks; a double-quoted part stays whole.
QStringList pieces(const QString &text)
{
    QStringList out;
    QString current;
    bool quoted = false;
    bool pending = false;   // a piece has begun (possibly empty, between two dots)
    // Example: "3.3.90.30.01" gives "3", "3", "90", "30", "01"; "3..90" keeps an empty piece
    // between the dots; a run of blanks adds no empty piece; "\"a.b\".c" gives "a.b" and "c".
    for (QChar c : text) {
        if (quoted) {
            if (c == u'"')
                quoted = false;
            else
                current += c;
        } else if (c == u'"') {
            quoted = true;
            pending = true;
        } else if (c == u'.' || c.isSpace()) {
            // A dot always closes a piece, even an empty one, while a blank closes only a piece
            // already begun.
            if (pending || c == u'.')
                out << current;
            current.clear();
            pending = false;
        } else {
            current += c;
            pending = true;
        }
    }
    // A trailing dot adds nothing more: "3." gives just "3".
    if (pending)
        out << current;
    return out;
}

QString conta(QString filtro)
{
    return filtro.replace(QStringLiteral("/*CONTA*/"), QStringLiteral("BALCO"));
}

}

TCatec::TCatec(const QString &codigo)
{
    const QStringList p = pieces(codigo);
    // Parts the code lacks become empty strings, and parts after the fifth are joined:
    // "3.3.90.30.01.02.03" gives subdesdobro "0203".
    auto at = [&](int i) { return i < p.size() ? p[i] : QString(); };
    categoria = at(0);
    grupo = at(1);
    modalidade = at(2);
    elemento = at(3);
    desdobro = at(4);
    for (int i = 5; i < p.size(); ++i)
        subdesdobro += p[i];
}

QString TCatec::ToString() const
{
    // The first four parts and their dots are always written, even when empty.
    QString s = categoria + u'.' + grupo + u'.' + modalidade + u'.' + elemento;
    if (!desdobro.isEmpty())
        s += u'.' + desdobro;
    if (!subdesdobro.isEmpty())
        s += u'.' + subdesdobro;
    return s;
}

QString TCatec::ToString(int uf) const
{
    // "3.3.90.30.01" gives "339030010000" for PR and "3390300100" for SP.
    return categoria + grupo + modalidade + elemento + desdobro
           + (subdesdobro.isEmpty() ? subItemPadrao(uf) : subdesdobro);
}

QString TCodre::ToString(int uf) const
{
    QString digits = codre;
    digits.remove(u'.');
    // "1.1.1.2.02.00.00.00" has 11 digits; SP keeps "11120200" and PR keeps all 11.
    return digits.left(tamanhoReceita(uf));
}

TPCASP::TPCASP(const QString &estado, std::unique_ptr<IPCASPDataAccess> dataAccess, const QString &exercicio)
    : FDataAccess(std::move(dataAccess))
    , FExercicio(exercicio)
    , FEstado(estado)
{
    CarregaParametros();
}

void TPCASP::CarregaParametros()
{
    const auto rows = FDataAccess->getDados(
        {QStringLiteral("select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO from ESTADOS_PCASP "
                        "where uf = ?"),
         {FEstado}});
    const dataset::Record row = dataset::Record::at(rows, 0);
    // Only an exact "S" means the standard chart; anything else (or no row) is the state's own.
    auto padrao = [&](const char *field) { return row.text(QString::fromLatin1(field)) == u"S"; };
    const QString sp = QStringLiteral("SP");
    // Example: estado "PR" with UTILIZA_RECEITA_PADRAO "S" reads revenue from "SP"; with the other
    // flags not "S", expenses and the chart stay on "PR".
    F_UF_RECEITA = padrao("UTILIZA_RECEITA_PADRAO") ? sp : FEstado;
    F_UF_DESPESA = padrao("UTILIZA_DESPESA_PADRAO") ? sp : FEstado;
    FUtilizaPlanoPadrao = padrao("UTILIZA_PLANO_PADRAO");
    F_UF_PLANO = FUtilizaPlanoPadrao ? sp : FEstado;
}

bool TPCASP::getEstadoUtilizaPcasp()
{
    // Runs on the first call only: the answer is cached and the flag cleared, so later calls make
    // no query.
    if (FCunsultaUtilizaPcasp) {
        const auto rows =
            FDataAccess->getDados({QStringLiteral("select exerc_inicial from ESTADOS_PCASP where uf = ?"), {FEstado}});
        const QString inicial = rows.valueAt(0, 0).toString();
        // Compared as texts, as the years are kept as text of four digits.
        FUtilizaPcasp = inicial <= FExercicio;
        FCunsultaUtilizaPcasp = false;
    }
    return FUtilizaPcasp;
}

bool TPCASP::getEstadoUtilizaSubdesdobro() const
{
    const int uf = IndiceUF(FEstado);
    // These are the same three states whose codes carry longer sub-items in subItemPadrao.
    return uf == ufPR || uf == ufTO || uf == ufRO;
}

std::shared_ptr<IPCASPDespesaResult> TPCASP::getFiltroDespesa(const QString &catec)
{
    // Looked up in digit form, padded with the sub-item of the client's own state, while the query
    // asks for the expense-table state F_UF_DESPESA.
    const QString c = TCatec(catec).ToString(IndiceUF(FEstado));
    const auto rows =
        FDataAccess->getDados({QStringLiteral("select * from TABCATEC where CATEC = ? and uf = ? and ano = ?"),
                               {c, F_UF_DESPESA, FExercicio}});
    // Only the first row is used; its filters pass through conta, and its accounts are copied as
    // read.
    const dataset::Record row = dataset::Record::at(rows, 0);
    auto result = std::make_shared<TPCASPDespesaResult>();
    result->setFiltroDebito(conta(row.text(QStringLiteral("EMPENHO_DEBITO"))));
    result->setFiltroCredito(conta(row.text(QStringLiteral("EMPENHO_CREDITO"))));
    result->setContaDebito(row.text(QStringLiteral("CONTA_VARIACAO")));
    result->setContaCredito(row.text(QStringLiteral("CONTA_COMPETEN")));
    return result;
}

std::shared_ptr<IPCASPReceitaResult> TPCASP::getFiltroReceita(const QString &codre)
{
    // The revenue code is cut to the client's state length, then matched against the revenue-table
    // state F_UF_RECEITA.
    QString r = TCodre(codre).ToString(IndiceUF(FEstado));
    r.remove(u'.');
    const auto rows =
        FDataAccess->getDados({QStringLiteral("select * from tabreceita where codre = ? and uf = ? and ano = ?"),
                               {r, F_UF_RECEITA, FExercicio}});
    const dataset::Record row = dataset::Record::at(rows, 0);
    auto result = std::make_shared<TPCASPReceitaResult>();
    result->setFILTRO_BALCO_PATRIM_V(conta(row.text(QStringLiteral("FILTRO_VARIACAO"))));
    result->setFILTRO_BALCO_PATRIM_C(conta(row.text(QStringLiteral("FILTRO_COMPETEN"))));
    result->setCONTA_BALCO_PATRIM_V(row.text(QStringLiteral("CONTA_VARIACAO")));
    result->setCONTA_BALCO_PATRIM_C(row.text(QStringLiteral("CONTA_COMPETEN")));
    return result;
}

int TPCASP::IndiceUF(const QString &uf)
{
    // A case-insensitive linear search: "pr" gives 17 (ufPR) and "XX" gives -1.
    for (int i = 0; i < int(kUF.size()); ++i)
        if (uf.compare(QLatin1String(kUF[size_t(i)]), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
