#pragma once

#include "db/Sql.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

namespace db {
class Connection;
}

// The export maintenance utility without its widgets: moves a programme, an action or a budget unit
// (or every bank account and chart-of-accounts row) to an export month, and restarts the posting
// generator. Each action tells its outcome to the user through the message layer.
namespace registries {

class Acerto {
public:
    enum class Cadastro { Programa, Acao, Unidade };
    // What the form does next: focus the month, the code or the number, or nothing.
    enum class Resultado { Feito, FaltaMes, FaltaCodigo, NaoEncontrado, Recusado, Cancelado };

    // The lookup of each registry: the base statement, the searched expression and the code column.
    struct Consulta {
        QString filtro;
        QString campo;
        QString codigo;
    };

    explicit Acerto(db::Connection &connection);

    // "01." + year to "12." + year, the year being the client record's exercise.
    QStringList meses() const;
    // "M.YYYY" or "MM.YYYY" as the first day of that month; nothing for any other text.
    static std::optional<QDate> primeiroDiaDoMes(const QString &texto);
    // Digits only, within what the generator can restart with and still draw the next number.
    static std::optional<qint64> numeroLancamento(const QString &texto);

    Resultado acertaCadastro(Cadastro cadastro, const QString &codigo, const QString &mes);
    // Every bank account and chart-of-accounts row, in one transaction.
    Resultado acertaTodasAsContas(const QString &mes);
    // The next posting number drawn is the number typed plus one.
    Resultado reiniciaLancamentos(const QString &numero);

    // A change the database refused: "Ocorreram Alguns Erros, Operação Cancelada", and what to do and the
    // database's text when the server could not be reached or the link was lost. Other failures are thrown on.
    static void tellFalha(const std::exception_ptr &falha);

    static Consulta consulta(Cadastro cadastro);
    // The lookup's statement: the base alone, or the codes containing the text in upper case.
    static db::Sql pesquisa(const Consulta &consulta, const QString &texto);

private:
    std::optional<QDate> mesInformado(const QString &mes) const;

    db::Connection &m_connection;
};

}
