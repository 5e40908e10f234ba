/*
 * Carries out the maintenance actions behind the export adjustment form. Each action checks the
 * typed month and code, asks for confirmation when needed, and runs its change through
 * avisaResultado, so success is told exactly once. A refusal from the database is reported only by
 * throwing it. Month texts come from meses, and primeiroDiaDoMes parses them into the first day of
 * the month, which is the value written to DT_INSERIR. kTabelas gives the table, key column and
 * messages of each Cadastro, indexed by the enum's value, and the form passes thrown failures to
 * tellFalha.
 */
#include "registries/utilities/Acerto.h"

#include "db/Database.h"
#include "registries/SearchText.h"
#include "shell/core/FailureLeads.h"
#include "ui/MessageBox.h"

#include <QRegularExpression>
#include <functional>
#include <limits>

namespace registries {

namespace {

const QString kCaption = QStringLiteral("ATENÇÃO");
const QString kSucesso = QStringLiteral("Operação Efetuada Com Sucesso!");
const QString kErro = QStringLiteral("Ocorreram Alguns Erros, Operação Cancelada");
const QString kFaltaMes = QStringLiteral("Selecione um Referência Antes de Executar ...");

// Table, key column and the two messages of one registry, kept as UTF-8 literals and turned into
// QString where they are shown.
struct Tabela {
    const char *tabela;
    const char *chave;
    const char *faltaCodigo;
    const char *naoEncontrado;
};

// Indexed by int(Cadastro), so the rows must stay in the enum's order Programa, Acao, Unidade, or
// a code would be updated in the wrong table.
const Tabela kTabelas[] = {
    {"TABPROGRAMA", "PROGRAMA", "Digite um Programa Antes de Executar ...",
     "Programa Não Encontrada, Verifique a Existencia dessa Conta"},
    {"TABPROJATIV", "PROJATIV", "Digite uma Ação Antes de Executar ...",
     "Ação Não Encontrada, Verifique a Existencia dessa Conta"},
    {"TABUNIDADE", "CODLO", "Digite uma Unidade Antes de Executar ...",
     "Unidade Não Encontrada, Verifique a Existencia dessa Unidade"},
};

void aviso(const QString &texto)
{
    ui::inform(texto, kCaption);
}

// A typed text compared with a shorter column: cast to its own length, so a longer text is simply
// not found instead of overflowing the column's type.
QString textoDoTamanho(const QString &texto)
{
    // Example: "12345" gives CAST(? AS VARCHAR(5)). qMax keeps the length at least 1.
    return QStringLiteral("CAST(? AS VARCHAR(%1))").arg(qMax(1, int(texto.size())));
}

// Runs a change and tells the user a change made; anything else the change returns it has told the user
// itself, and a refusal of the database is thrown, for the form to tell (tellFalha).
Acerto::Resultado avisaResultado(const std::function<Acerto::Resultado()> &altera)
{
    // The change runs right here, synchronously, so the references its lambda captured are still
    // alive.
    const Acerto::Resultado resultado = altera();
    if (resultado == Acerto::Resultado::Feito)
        aviso(kSucesso);
    return resultado;
}
}

void Acerto::tellFalha(const std::exception_ptr &falha)
{
    // Only db::Error is handled here; any other exception propagates out of this function.
    try {
        std::rethrow_exception(falha);
    } catch (const db::Error &e) {
        aviso(withConnectionCause(kErro, e));
    }
}

Acerto::Acerto(db::Connection &connection) : m_connection(connection) { }

QStringList Acerto::meses() const
{
    // Example: a year "2024" gives "01.2024" through "12.2024", with the month padded to two
    // digits.
    const QString ano =
        db::zeroOrOne<QString>(m_connection, QStringLiteral("SELECT MEXER FROM CADCLI")).value_or(QString()).trimmed();
    QStringList out;
    for (int mes = 1; mes <= 12; ++mes)
        out << QStringLiteral("%1.%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano);
    return out;
}

std::optional<QDate> Acerto::primeiroDiaDoMes(const QString &texto)
{
    // Example: " 3.2024 " matches with month 3 and year 2024 and gives 2024-03-01.
    static const QRegularExpression forma(QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = forma.match(texto);
    if (!m.hasMatch())
        return std::nullopt;
    // QDate rejects month 0 and months above 12, so "13.2024" passes the pattern but returns
    // nothing.
    const QDate data(m.captured(2).toInt(), m.captured(1).toInt(), 1);
    if (!data.isValid())
        return std::nullopt;
    return data;
}

std::optional<qint64> Acerto::numeroLancamento(const QString &texto)
{
    // At most 19 digits, because the widest qint64 has 19. A 19-digit value above the maximum
    // makes toLongLong fail instead.
    static const QRegularExpression digitos(QStringLiteral("^\\d{1,19}$"));
    const QString t = texto.trimmed();
    if (!digitos.match(t).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // The generator is a signed 64-bit number and the next one drawn is n + 1.
    if (!ok || n >= std::numeric_limits<qint64>::max())
        return std::nullopt;
    return n;
}

std::optional<QDate> Acerto::mesInformado(const QString &mes) const
{
    const auto data = primeiroDiaDoMes(mes);
    if (!data)
        aviso(QStringLiteral("Referência Inválida: \"%1\". Informe o Mês e o Ano como MM.AAAA.").arg(mes.trimmed()));
    return data;
}

Acerto::Resultado Acerto::acertaCadastro(Cadastro cadastro, const QString &codigo, const QString &mes)
{
    const Tabela &t = kTabelas[int(cadastro)];
    // The month is checked before the code, so with both empty the user is asked for the month
    // first; its format is checked only after the code is present.
    if (mes.trimmed().isEmpty()) {
        ui::showMessage(kFaltaMes);
        return Resultado::FaltaMes;
    }
    if (codigo.isEmpty()) {
        ui::showMessage(QString::fromUtf8(t.faltaCodigo));
        return Resultado::FaltaCodigo;
    }
    const auto data = mesInformado(mes);
    if (!data)
        return Resultado::FaltaMes;
    return avisaResultado([&] {
        db::Transaction tx(m_connection);
        // DT_INSERIR gets the first day of the chosen month. The code is compared as typed,
        // without trimming.
        const int linhas =
            tx.execute({QStringLiteral("UPDATE %1 SET DT_INSERIR = ? WHERE %2 = %3")
                            .arg(QLatin1String(t.tabela), QLatin1String(t.chave), textoDoTamanho(codigo)),
                        {*data, codigo}});
        // Zero rows means no such code: the update is rolled back and the user told, and
        // avisaResultado then stays silent.
        if (linhas == 0) {
            tx.rollback();
            aviso(QString::fromUtf8(t.naoEncontrado));
            return Resultado::NaoEncontrado;
        }
        tx.commit();
        return Resultado::Feito;
    });
}

Acerto::Resultado Acerto::acertaTodasAsContas(const QString &mes)
{
    if (mes.trimmed().isEmpty()) {
        ui::showMessage(kFaltaMes);
        return Resultado::FaltaMes;
    }
    const auto data = mesInformado(mes);
    if (!data)
        return Resultado::FaltaMes;
    return avisaResultado([&] {
        db::Transaction tx(m_connection);
        // Neither statement has a WHERE, so every row of DESCON and CONPLA moves. Committing only
        // after the second keeps both tables on the same month.
        tx.execute({QStringLiteral("UPDATE DESCON SET DT_INSERIR = ?"), {*data}});
        tx.execute({QStringLiteral("UPDATE CONPLA SET DT_INSERIR = ?"), {*data}});
        tx.commit();
        return Resultado::Feito;
    });
}

Acerto::Resultado Acerto::reiniciaLancamentos(const QString &numero)
{
    if (numero.trimmed().isEmpty()) {
        ui::showMessage(
            QStringLiteral("Digite o Número do Último Lançamento Contábil registrado no SAGRES Antes de Executar ..."));
        return Resultado::FaltaCodigo;
    }
    const auto n = numeroLancamento(numero);
    if (!n) {
        aviso(QStringLiteral("Número de Lançamento Inválido: informe apenas os dígitos do último lançamento "
                             "registrado no SAGRES."));
        return Resultado::FaltaCodigo;
    }
    // The default answer is No. Example: typing 41 asks the user to confirm that the next posting
    // gets 42.
    if (!ui::confirm(QStringLiteral("Reiniciar a numeração dos lançamentos contábeis?\r\n"
                                    "O próximo lançamento receberá o número %1.")
                         .arg(*n + 1),
                     kCaption, ui::Answer::No))
        return Resultado::Cancelado;
    return avisaResultado([&] {
        // A statement of the schema takes no parameters: the number goes in as the integer parsed above.
        m_connection.execute(QStringLiteral("ALTER SEQUENCE GEN_CONPLA_SAGRES_ID RESTART WITH ") + QString::number(*n));
        // Reached only when execute returned; a failure of the statement is thrown past
        // avisaResultado to the form.
        return Resultado::Feito;
    });
}

Acerto::Consulta Acerto::consulta(Cadastro cadastro)
{
    // No base statement has a WHERE of its own, so pesquisa can append one. The searched
    // expression is upper case to match the upper-cased text.
    switch (cadastro) {
    case Cadastro::Programa:
        return {QStringLiteral("SELECT DISTINCT A.PROGRAMA, A.NOME, B.OBJETIVOS, DT_INSERIR  FROM TABPROGRAMA A  "
                               "LEFT JOIN PPATABPROGRAMAS B ON B.PROGRAMA = A.PROGRAMA "),
                QStringLiteral("UPPER(A.PROGRAMA)"), QStringLiteral("PROGRAMA")};
    case Cadastro::Acao:
        return {QStringLiteral("SELECT DISTINCT TABPROJATIV.PROJATIV, TABPROJATIV.NOME, DT_INSERIR FROM TABPROJATIV "),
                QStringLiteral("UPPER(PROJATIV)"), QStringLiteral("PROJATIV")};
    case Cadastro::Unidade:
        return {QStringLiteral("SELECT DISTINCT TABUNIDADE.CODLO AS CODLO, TABUNIDADE.NOME, TABUNIDADE.DT_INSERIR "
                               "FROM TABUNIDADE LEFT JOIN DESORC ON DESORC.CODLO = TABUNIDADE.CODLO"),
                QStringLiteral("UPPER(TABUNIDADE.CODLO)"), QStringLiteral("CODLO")};
    }
    // Reached only for a value outside the three cases, and gives an empty lookup.
    return {};
}

db::Sql Acerto::pesquisa(const Consulta &consulta, const QString &texto)
{
    // Empty text lists every row of the base statement.
    if (texto.isEmpty())
        return {consulta.filtro};
    // Example: the text "ab" searches UPPER(A.PROGRAMA) for %AB%, so codes containing AB anywhere
    // are found.
    return db::Sql(consulta.filtro + QStringLiteral(" where "))
           + db::like(consulta.campo, u'%' + likeLiteral(texto.toUpper()) + u'%');
}

}
