#pragma once

#include "db/Value.h"

#include <QChar>
#include <QString>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace db {
class Query;
}

// Fields of a SAGRES record. A writer gives its record as a table of fields, each of one kind and width
// and with its source (a column of the writer's query, a value worked out from the row, or a literal);
// the record builder turns a row into the record's text, every field exactly its width.
namespace sagres {

enum class Tipo {
    Moldura,        // frame: "000000"
    Ano,            // the exercise year
    Numerico,       // numeric w: digits left-padded with zeros
    Sinal,          // signed w: numeric with "-" in front when the value holds one
    Valor,          // amount w: two decimals, the locale's separator, no sign, left-padded with zeros
    Data,           // date: ddmmyyyy
    Texto,          // text w: cleaned, upper case, cut or blank-padded
    TextoCortado,   // text w cut w-1: as text, line feeds dropped, the last character always a blank
    Bruto,          // raw w: the value as it stands, cut or blank-padded
    Codigo,         // raw w of a number or code: without the blanks around it, blank-padded, never cut
    ZerosDireita,   // zero-filled w: cut or right-padded with zeros
    Zeros,          // zeros w
    Fixo,           // fixed w "x"
    Branco          // blank w
};

// The current row of a writer's query, seen by field sources and validations. A column named by a source
// is resolved the first time (trimmed, upper case) and found again by its exact name on every later row.
class Linha {
public:
    explicit Linha(const db::Query &query) : m_query(query) { }
    const db::Value &valor(const QString &coluna) const;
    QString texto(const QString &coluna) const;   // NULL gives ""
    bool vazio(const QString &coluna) const;      // NULL, or a text of blanks only
    const db::Query &query() const { return m_query; }
    // Tells the row apart from every other row of every writer: the writer advances it on each row.
    quint64 ordem() const { return m_ordem; }
    void proxima();
    // The records of the file written so far: a running number counts them, so a refused record takes none.
    qint64 registrosEscritos() const { return m_escritos; }
    void registroEscrito() { ++m_escritos; }

private:
    int indice(const QString &coluna) const;

    const db::Query &m_query;
    quint64 m_ordem = 0;
    qint64 m_escritos = 0;
    mutable std::vector<std::pair<QString, int>> m_indices;   // a writer names a handful of columns
};

using Fonte = std::function<db::Value(const Linha &)>;

// A value worked out once per row, however many fields and checks of the record ask for it.
template <typename F>
auto umaVezPorLinha(F f)
{
    using T = std::decay_t<decltype(f(std::declval<const Linha &>()))>;
    struct Memo {
        quint64 ordem = 0;
        T valor{};
    };
    auto memo = std::make_shared<Memo>();
    return [f = std::move(f), memo](const Linha &l) -> const T & {
        if (memo->ordem != l.ordem() || l.ordem() == 0) {
            memo->valor = f(l);
            memo->ordem = l.ordem();
        }
        return memo->valor;
    };
}

// A field of a record, numbered as the court's layout numbers it: {8, moldura()}.
struct Campo {
    Campo() = default;
    Campo(int n, Campo campo) : Campo(std::move(campo)) { numero = n; }

    int numero = 0;   // the field's number in the court's layout, from 1
    Tipo tipo = Tipo::Branco;
    int largura = 0;
    QString coluna;   // the query's column, when the source is a column
    Fonte fonte;      // otherwise a value worked out from the row
    QString fixo;     // the literal of a fixed field
    QString nome;     // how the error log names the field: its column, or a label of the value worked out
};

// Shorthand for field tables: {2, numerico(5, "UNIDADE")}, {3, texto(50, "NOME")}, {4, bruto(8, ...)}. A
// numeric value worked out from the row may not fit its field, so it is named for the error log:
// numerico(12, "CONTA", [](auto &l) {...}).
Campo moldura();
Campo ano();
Campo numerico(int w, const QString &coluna);
Campo numerico(int w, const QString &nome, Fonte fonte);
Campo sinal(int w, const QString &coluna);
Campo sinal(int w, const QString &nome, Fonte fonte);
Campo valor(int w, const QString &coluna);
Campo valor(int w, const QString &nome, Fonte fonte);
Campo data(const QString &coluna);
Campo data(Fonte fonte);
Campo texto(int w, const QString &coluna);
Campo texto(int w, Fonte fonte);
Campo textoCortado(int w, const QString &coluna);
Campo textoCortado(int w, Fonte fonte);
Campo bruto(int w, const QString &coluna);
Campo bruto(int w, Fonte fonte);
// A number or code that the court's layout gives as raw: a value longer than its field refuses its record, as
// a numeric one does, since cut it would be another number.
Campo codigo(int w, const QString &coluna);
Campo codigo(int w, const QString &nome, Fonte fonte);
// The record's running number in its file: 1 for the first record written, then +1.
Campo sequencial(int w, const QString &nome);
Campo zerosDireita(int w, const QString &coluna);
Campo zerosDireita(int w, const QString &nome, Fonte fonte);
Campo zeros(int w);
Campo fixo(int w, const QString &literal);
Campo branco(int w);

// The cheque number of a payment or bank item, for its numeric field. A document with letters ("TAR",
// "REND", the withheld part's 'DESCONTO') is no cheque: the field gets its zeros rather than letters.
Fonte numeroDoCheque(const QString &coluna);

// Shorthand for writer validations: a column's text (what identifies the row in the log), a column
// that is NULL or blank, a date column that holds no valid date.
std::function<QString(const Linha &)> coluna(const QString &nome);
std::function<bool(const Linha &)> vazia(const QString &nome);
std::function<bool(const Linha &)> dataInvalida(const QString &nome);

using Registro = std::vector<Campo>;

// What every record needs besides its row: the exercise year.
struct Formato {
    QString anoExercicio;
};

// Thrown by the record builder when a value does not fit its numeric field (numeric, signed, amount,
// zero-filled, code) even without its leading zeros or the blanks around a code: cut, it would send the
// court another number, so the record is refused instead.
struct FieldOverflow {
    int field = 0;   // the field's number in the court's layout
    int width = 0;
    QString text;     // the value as formatted, longer than the field
    QString nome{};   // the field's name (Campo::nome)
};

// A record refused by the builder: every field of it whose value does not fit, in the record's order.
struct RecordRefused {
    std::vector<FieldOverflow> fields;
};

// Sum of the widths.
int comprimento(const Registro &registro);

// A record whose field numbers do not run 1, 2, ... in its order is a fault of its table, found before its
// first record is written: throws std::logic_error naming the first field out of place.
void confereNumeracao(const Registro &registro);

// A record table bound to the columns of one query (resolved once, not per row).
class Layout {
public:
    // Checks the fields' numbers (confereNumeracao).
    Layout(const Registro &registro, const db::Query *query);
    // Appends the record's text for the current row (none for a record of literals only) to out.
    // Every field has exactly its width; a control character (line feed, tab, ...) that a value would
    // carry into the file becomes a blank, so a record never splits across lines. Throws RecordRefused
    // (out is then left as it was, each field named) when numeric values are longer than their fields.
    void monta(const Linha *linha, const Formato &formato, QString &out) const;
    int comprimento() const { return m_comprimento; }

private:
    const Registro &m_registro;
    std::vector<int> m_colunas;
    int m_comprimento = 0;
};

// One field's text (exposed for the tables of cases). Throws FieldOverflow (field 0, the field named) when
// a numeric value is longer than its field.
QString formataCampo(const Campo &campo, const db::Value &valor, const Formato &formato);

// The commitment number in the client's format ("D", "M" or anything else), before its numeric 7 field.
QString FORMATA_EMPENHO(const QString &numero, const QString &formato);

}
