/*
 * Lists bank accounts from DESCON, joined with their entity's name, into an in-memory dataset
 * where the export date DT_INSERIR can be edited. Only that column is written back, through the
 * provider, keyed by CONTA. filtra opens the list, alteraTodas and alteraData edit cached rows,
 * and salva applies them all at once. temAlteracoes, podeDescartar and descarta handle what is
 * still pending between calls to filtra.
 */
#include "registries/utilities/ContaCorrente.h"

#include "db/Database.h"
#include "registries/SaveErrors.h"
#include "registries/SearchText.h"
#include "shell/DateFormat.h"
#include "ui/MessageBox.h"

namespace registries {

namespace {

dataset::Field campo(const QString &name, dataset::FieldType type, int size = 0)
{
    dataset::Field f;
    f.name = name;
    f.type = type;
    f.size = size;
    // Only the date goes back to DESCON; the account number finds its row.
    f.key = name == QLatin1String("CONTA");
    f.readOnly = name != QLatin1String("DT_INSERIR");
    return f;
}

void dataInvalida()
{
    ui::show({QStringLiteral("Data Inválida!"), QStringLiteral("Atenção"), ui::Icon::Warning, ui::Buttons::Ok});
}

}

ContaCorrente::ContaCorrente(db::Connection &connection) : m_connection(connection), m_provider(connection)
{
    using dataset::FieldType;
    // Each field's key and read-only flags are set by campo from its name: CONTA is the key and
    // DT_INSERIR the only writable field.
    m_lista.setFields(
        {campo(QStringLiteral("DT_INSERIR"), FieldType::Date), campo(QStringLiteral("CONTA"), FieldType::String, 12),
         campo(QStringLiteral("BANCO"), FieldType::String, 3), campo(QStringLiteral("AGENCIA"), FieldType::String, 6),
         campo(QStringLiteral("RECUR"), FieldType::String, 16), campo(QStringLiteral("BALCO"), FieldType::String, 6),
         campo(QStringLiteral("EMPRESA"), FieldType::Integer), campo(QStringLiteral("NOME"), FieldType::String, 80)});
    // The entity name read from TABEMPRESA is read-only, so the updates go to DESCON alone.
    m_provider.setUpdateTable(QStringLiteral("DESCON"));
    m_provider.setKeyFields({QStringLiteral("CONTA")});
}

std::vector<EntityChoice> ContaCorrente::entidades() const
{
    return entityChoices(m_connection);
}

void ContaCorrente::filtra(int empresa, const QString &conta)
{
    // The account text is wrapped in % so it may occur anywhere in the account number.
    db::Sql sql =
        db::Sql(QStringLiteral("SELECT C.BANCO, C.AGENCIA, C.CONTA, C.BALCO, C.RECUR, C.DT_INSERIR, C.EMPRESA, E.NOME "
                               "FROM DESCON C INNER JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA "
                               "WHERE "))
        + db::like(QStringLiteral("C.CONTA"), u'%' + likeLiteral(conta) + u'%') + QStringLiteral(" ");
    // An entity code of 0 or below adds no entity filter, so every entity's accounts are listed.
    if (empresa > 0)
        sql += db::Sql(QStringLiteral("AND C.EMPRESA = ? "), {empresa});
    sql += QStringLiteral("ORDER BY C.CONTA");
    m_provider.setSql(sql);
    m_provider.open(m_lista);
}

bool ContaCorrente::alteraTodas(const QDate &data)
{
    if (!data.isValid()) {
        dataInvalida();
        return false;
    }
    // No open list or no rows: nothing to change, and this is not treated as a failure.
    if (!m_lista.isActive() || m_lista.isEmpty())
        return true;
    // Record numbers are 1-based. The current one is restored after the loop so the grid keeps its
    // position.
    const int atual = m_lista.recNo();
    for (int linha = 1; linha <= m_lista.recordCount(); ++linha) {
        m_lista.setRecNo(linha);
        // Each row is edited and posted in turn and stays a pending change until salva.
        m_lista.edit();
        m_lista.setValue(QStringLiteral("DT_INSERIR"), data);
        m_lista.post();
    }
    m_lista.setRecNo(atual);
    return true;
}

bool ContaCorrente::alteraData(int linha, const QString &texto)
{
    // The default Value is what an empty cell stores, meaning the account has no date.
    db::Value valor;
    if (!texto.trimmed().isEmpty()) {
        const auto data = dateformat::parse(texto.trimmed());
        if (!data) {
            dataInvalida();
            return false;
        }
        valor = *data;
    }
    // The grid row is 0-based and the record number 1-based, so grid row 0 is record 1.
    m_lista.setRecNo(linha + 1);
    m_lista.edit();
    m_lista.setValue(QStringLiteral("DT_INSERIR"), valor);
    m_lista.post();
    return true;
}

bool ContaCorrente::salva()
{
    // An edit still open is posted first; otherwise it would not be among the changes saved.
    if (m_lista.isEditing())
        m_lista.post();
    const dataset::ApplyResult result = dataset::saveChanges(m_lista, m_provider, m_connection);
    if (!result.ok()) {
        const int conta = m_lista.fieldNo(QStringLiteral("CONTA"));
        QString texto = QStringLiteral("Nada foi salvo: o banco de dados recusou as contas abaixo.");
        // Each refused row is named by its CONTA value, read from the row's values at that field's
        // position.
        for (const dataset::RefusedRow &row : result.refused)
            texto += QStringLiteral("\r\nConta %1: %2").arg(row.values[conta].toString(), row.reason);
        ui::show({texto, QStringLiteral("Atenção"), ui::Icon::Warning, ui::Buttons::Ok});
        return false;
    }
    ui::inform(QStringLiteral("Informações Salvas Com Sucesso!"));
    return true;
}

bool ContaCorrente::temAlteracoes() const
{
    return m_lista.isActive() && (m_lista.isEditing() || m_lista.hasChanges());
}

bool ContaCorrente::podeDescartar() const
{
    return !temAlteracoes()
           || ui::confirm(
               QStringLiteral("As datas alteradas ainda não foram salvas e serão perdidas.\r\nDeseja continuar?"),
               QStringLiteral("Atenção"), ui::Answer::No);
}

void ContaCorrente::descarta()
{
    // An open edit is cancelled before the cached updates are undone.
    if (m_lista.isEditing())
        m_lista.cancel();
    if (m_lista.isActive())
        m_lista.cancelUpdates();
}

}
