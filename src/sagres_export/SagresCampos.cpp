/*
 * Turns a row of a writer's query into the fixed-width text of a SAGRES record. Linha gives field
 * sources and validations lazy, cached column lookups on the current row. Layout resolves a
 * Registro's columns against the query once. Its monta then walks the fields, taking each value
 * from the resolved column, the field's Fonte or a null, and acrescentaCampo appends exactly that
 * field's width according to its Tipo. A numeric value that cannot fit even without leading zeros
 * throws FieldOverflow, and monta gathers these into one RecordRefused after building every field.
 * The factory functions fill a Campo with kind, width and column or source; its number comes from
 * the table's {n, campo} constructor.
 */
#include "sagres_export/SagresCampos.h"

#include "db/Database.h"
#include "shell/core/funcoes_tce.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <stdexcept>

using namespace funcoes_tce;

namespace sagres {

std::function<QString(const Linha &)> coluna(const QString &nome)
{
    // The lambda holds its own copy of the name, so the returned function stays valid after the
    // caller's string is gone.
    return [nome](const Linha &l) { return l.texto(nome); };
}

std::function<bool(const Linha &)> vazia(const QString &nome)
{
    return [nome](const Linha &l) { return l.vazio(nome); };
}

std::function<bool(const Linha &)> dataInvalida(const QString &nome)
{
    return [nome](const Linha &l) { return !DataValida(l.valor(nome).toDate()); };
}

void Linha::proxima()
{
    // One counter shared by every Linha of every writer, so no two rows ever get the same order;
    // the first row gets 1, leaving 0 for a Linha never advanced, which umaVezPorLinha always
    // recomputes.
    static std::atomic<quint64> contador{0};
    m_ordem = ++contador;
}

int Linha::indice(const QString &coluna) const
{
    // Comparing data pointers first catches the usual case of the same QString passed again
    // without comparing text; a name not yet seen is resolved by the query once and its result
    // cached for every later row.
    for (const auto &[nome, i] : m_indices)
        if (nome.constData() == coluna.constData() || nome == coluna)
            return i;
    const int i = m_query.column(coluna);
    m_indices.emplace_back(coluna, i);
    return i;
}

const db::Value &Linha::valor(const QString &coluna) const
{
    return m_query.value(indice(coluna));
}

QString Linha::texto(const QString &coluna) const
{
    return m_query.text(indice(coluna));
}

bool Linha::vazio(const QString &coluna) const
{
    const int i = indice(coluna);
    // NULL and text that Vazio judges blank both count as empty.
    return m_query.isNull(i) || funcoes_tce::Vazio(m_query.text(i));
}

namespace {

// The column name doubles as the field's name in the error log.
Campo campo(Tipo tipo, int w, const QString &coluna)
{
    Campo c;
    c.tipo = tipo;
    c.largura = w;
    c.coluna = coluna;
    c.nome = coluna;
    return c;
}

// The name defaults to empty; campoExcedido then names the field by its number, as "CAMPO n".
Campo campo(Tipo tipo, int w, Fonte fonte, const QString &nome = QString())
{
    Campo c;
    c.tipo = tipo;
    c.largura = w;
    c.fonte = std::move(fonte);
    c.nome = nome;
    return c;
}

// A value's text for a field: a text read where it stands, an integer written out here (a record has
// several on every row), anything else converted.
class TextoDe {
public:
    explicit TextoDe(const db::Value &v)
    {
        // The view points into the value's own string, into m_digitos or into m_guarda, so a
        // TextoDe must outlive every use of texto() and is never copied.
        if (const QString *texto = std::get_if<QString>(&v.storage())) {
            m_texto = *texto;
        } else if (const qint64 *n = std::get_if<qint64>(&v.storage())) {
            // Unsigned negation gives the magnitude even of the most negative qint64, which a
            // signed negation would overflow. Digits are written from the end, so -42 gives '2',
            // '4', then '-', and the view is "-42"; 24 slots hold 19 digits and a sign.
            quint64 mag = *n < 0 ? quint64(0) - quint64(*n) : quint64(*n);
            qsizetype i = qsizetype(m_digitos.size());
            do {
                m_digitos[size_t(--i)] = char16_t(u'0' + mag % 10);
                mag /= 10;
            } while (mag);
            if (*n < 0)
                m_digitos[size_t(--i)] = u'-';
            m_texto = QStringView(m_digitos.data() + i, qsizetype(m_digitos.size()) - i);
        } else {
            // Kept in a member so the view has storage that lives as long as this object.
            m_guarda = v.toString();
            m_texto = m_guarda;
        }
    }
    TextoDe(const TextoDe &) = delete;
    TextoDe &operator=(const TextoDe &) = delete;
    QStringView texto() const { return m_texto; }

private:
    std::array<char16_t, 24> m_digitos{};
    QString m_guarda;
    QStringView m_texto;
};

// The field begun at inicio, padded with fill or cut to w characters.
void completa(QString &out, qsizetype inicio, int w, QChar fill)
{
    // Pads with fill when the field is short and cuts when it is long. For example, "AB" begun at
    // 10 with w 5 becomes "AB   ", ending at 15; a negative width leaves nothing after inicio.
    out.resize(inicio + qMax(w, 0), fill);
}

// A number as the court reads it: never cut, which would make it another number. Leading zeros (after the
// sign) are no part of its value and give way first; a number still longer than its field is refused.
void cabe(QString &out, qsizetype inicio, int w)
{
    // With w 4, "-00123" has sign 1 and length 6: two zeros go, giving "-123", which fits. With w
    // 3 the '1' stops the stripping at length 4, and the value is refused. The sign+1 bound keeps
    // at least one digit, so "0" stays. The field number 0 is filled in by the caller.
    const qsizetype sinal = out.size() > inicio && out.at(inicio) == u'-' ? 1 : 0;
    qsizetype tamanho = out.size() - inicio;
    qsizetype zeros = 0;
    while (tamanho - zeros > w && tamanho - zeros > sinal + 1 && out.at(inicio + sinal + zeros) == u'0')
        ++zeros;
    out.remove(inicio + sinal, zeros);
    tamanho -= zeros;
    if (tamanho > w)
        throw FieldOverflow{0, w, out.mid(inicio)};
}

// A code without what trimming takes from its ends (blanks and control characters).
QStringView aparado(QStringView s)
{
    // Values up to 32 cover the blank and every control character.
    while (!s.isEmpty() && s.front().unicode() <= 32)
        s = s.mid(1);
    while (!s.isEmpty() && s.back().unicode() <= 32)
        s.chop(1);
    return s;
}

// Control characters would split or shift the record; the width stays.
void semControles(QString &out, qsizetype inicio)
{
    // Each control character is replaced in place by a blank, one for one, so the field keeps its
    // width.
    QChar *const fim = out.data() + out.size();
    for (QChar *c = out.data() + inicio; c != fim; ++c)
        if (c->unicode() < 32)
            *c = u' ';
}

// Appends one field's text, exactly its width, to the record being built in out.
void acrescentaCampo(const Campo &c, const db::Value &v, const Formato &f, QString &out)
{
    const int w = c.largura;
    const qsizetype inicio = out.size();
    switch (c.tipo) {
    // The value and width are ignored: always six zeros, matching the width moldura() gives.
    case Tipo::Moldura: out.append(u"000000"); break;
    case Tipo::Ano:
        // The year is cut to 4 and blank-padded to 4 whatever the Campo's width.
        out.append(QStringView(f.anoExercicio).left(4));
        completa(out, inicio, 4, u' ');
        break;
    case Tipo::Numerico:
    case Tipo::Sinal:
        // Whatever AcrescentaNumero writes, cabe then strips leading zeros or refuses the value.
        AcrescentaNumero(out, TextoDe(v).texto(), w, c.tipo == Tipo::Sinal);
        cabe(out, inicio, w);
        break;
    case Tipo::Valor:
        // Amounts always carry the decimal comma the court reads, whatever the machine's language settings.
        if (v.is<double>()) {
            // A double goes through FormataValor with two decimals; any other value, NULL as zero,
            // is read as a Decimal.
            AcrescentaNumero(out, FormataValor(v.toDouble(), 2, u','), w, false);
        } else {
            // What cleaning the amount's text as a number gives: its digits and comma, without the sign.
            AcrescentaValor(out, v.isNull() ? db::Decimal(0, 0) : v.toDecimal(), 2, u',');
            // A negative amount loses its sign here, before it is padded with zeros to w.
            if (out.size() > inicio && out.at(inicio) == u'-')
                out.remove(inicio, 1);
            PrefixaZeros(out, inicio, w);
        }
        cabe(out, inicio, w);
        break;
    case Tipo::Data:
        out.append(FormataData(v.toDate()));
        completa(out, inicio, 8, u' ');
        break;
    case Tipo::Texto:
        AcrescentaLimpo(out, TextoDe(v).texto());
        completa(out, inicio, w, u' ');
        break;
    case Tipo::TextoCortado: {
        // Cleaned, then without its line feeds, cut to leave the last position blank.
        AcrescentaLimpo(out, TextoDe(v).texto());
        out.truncate(
            std::remove_if(out.begin() + inicio, out.end(), [](QChar ch) { return ch == u'\n' || ch == u'\r'; })
            - out.begin());
        // At most w-1 characters are kept, so the last position is always padding; a width of 0 or
        // less keeps none.
        out.truncate(qMin(out.size(), inicio + qMax(w - 1, 0)));
        completa(out, inicio, w, u' ');
        break;
    }
    case Tipo::Bruto:
        // Raw text is cut to the width, never refused.
        out.append(TextoDe(v).texto().left(qMax(w, 0)));
        completa(out, inicio, w, u' ');
        break;
    case Tipo::Codigo:
    case Tipo::ZerosDireita: {
        // A code (an account code filled on the right with zeros): every character counts, none gives way;
        // the blanks typed or kept by a VARCHAR around it are no part of it.
        const TextoDe texto(v);
        const QStringView codigo = aparado(texto.texto());
        // The trimmed length decides: "  123  " fits a width of 3, while "1234" throws.
        if (codigo.size() > w)
            throw FieldOverflow{0, w, codigo.toString()};
        out.append(codigo);
        // A zero-filled field pads on the right, so "12" with w 5 gives "12000".
        completa(out, inicio, w, c.tipo == Tipo::ZerosDireita ? u'0' : u' ');
        break;
    }
    case Tipo::Zeros: completa(out, inicio, w, u'0'); break;
    case Tipo::Fixo:
        out.append(QStringView(c.fixo).left(qMax(w, 0)));
        completa(out, inicio, w, u' ');
        break;
    case Tipo::Branco: completa(out, inicio, w, u' '); break;
    }
    // Runs after every kind, literals and raw text included.
    semControles(out, inicio);
}
}

Campo moldura()
{
    return campo(Tipo::Moldura, 6, QString());
}
Campo ano()
{
    return campo(Tipo::Ano, 4, QString());
}
Campo numerico(int w, const QString &coluna)
{
    return campo(Tipo::Numerico, w, coluna);
}
Campo numerico(int w, const QString &nome, Fonte fonte)
{
    return campo(Tipo::Numerico, w, std::move(fonte), nome);
}
Campo sinal(int w, const QString &coluna)
{
    return campo(Tipo::Sinal, w, coluna);
}
Campo sinal(int w, const QString &nome, Fonte fonte)
{
    return campo(Tipo::Sinal, w, std::move(fonte), nome);
}
Campo valor(int w, const QString &coluna)
{
    return campo(Tipo::Valor, w, coluna);
}
Campo valor(int w, const QString &nome, Fonte fonte)
{
    return campo(Tipo::Valor, w, std::move(fonte), nome);
}
Campo data(const QString &coluna)
{
    return campo(Tipo::Data, 8, coluna);
}
Campo data(Fonte fonte)
{
    return campo(Tipo::Data, 8, std::move(fonte));
}
Campo texto(int w, const QString &coluna)
{
    return campo(Tipo::Texto, w, coluna);
}
Campo texto(int w, Fonte fonte)
{
    return campo(Tipo::Texto, w, std::move(fonte));
}
Campo textoCortado(int w, const QString &coluna)
{
    return campo(Tipo::TextoCortado, w, coluna);
}
Campo textoCortado(int w, Fonte fonte)
{
    return campo(Tipo::TextoCortado, w, std::move(fonte));
}
Campo bruto(int w, const QString &coluna)
{
    return campo(Tipo::Bruto, w, coluna);
}
Campo bruto(int w, Fonte fonte)
{
    return campo(Tipo::Bruto, w, std::move(fonte));
}
Campo codigo(int w, const QString &coluna)
{
    return campo(Tipo::Codigo, w, coluna);
}
Campo codigo(int w, const QString &nome, Fonte fonte)
{
    return campo(Tipo::Codigo, w, std::move(fonte), nome);
}
Campo sequencial(int w, const QString &nome)
{
    // registrosEscritos counts only records actually written, since executa advances it after a
    // successful write; a refused record's number goes to the next record.
    return numerico(w, nome, [](const Linha &l) { return db::Value(l.registrosEscritos() + 1); });
}
Campo zerosDireita(int w, const QString &coluna)
{
    return campo(Tipo::ZerosDireita, w, coluna);
}
Campo zerosDireita(int w, const QString &nome, Fonte fonte)
{
    return campo(Tipo::ZerosDireita, w, std::move(fonte), nome);
}
Campo zeros(int w)
{
    return campo(Tipo::Zeros, w, QString());
}
Campo branco(int w)
{
    return campo(Tipo::Branco, w, QString());
}

Campo fixo(int w, const QString &literal)
{
    Campo c = campo(Tipo::Fixo, w, QString());
    c.fixo = literal;
    return c;
}

Fonte numeroDoCheque(const QString &coluna)
{
    return [coluna](const Linha &l) {
        const QString documento = l.texto(coluna);
        for (const QChar c : documento)
            if (c.isLetter())
                return db::Value();
        return db::Value(documento);
    };
}

int comprimento(const Registro &registro)
{
    int n = 0;
    for (const Campo &c : registro)
        n += c.largura;
    return n;
}

QString formataCampo(const Campo &c, const db::Value &v, const Formato &f)
{
    QString s;
    try {
        // The name is attached here; the field number stays 0, as formataCampo has no number to
        // give.
        acrescentaCampo(c, v, f, s);
    } catch (FieldOverflow &e) {
        e.nome = c.nome;
        throw;
    }
    return s;
}

void confereNumeracao(const Registro &registro)
{
    // Numbers 1, 2, 4 fail at the third entry, naming "campo 3 do registro numerado 4".
    for (size_t i = 0; i < registro.size(); ++i)
        if (registro[i].numero != int(i) + 1)
            throw std::logic_error(
                QStringLiteral("campo %1 do registro numerado %2").arg(i + 1).arg(registro[i].numero).toStdString());
}

// Only a reference to the table is kept, so the table must outlive the Layout.
Layout::Layout(const Registro &registro, const db::Query *query) : m_registro(registro)
{
    confereNumeracao(registro);
    m_colunas.reserve(registro.size());
    for (const Campo &c : registro) {
        // -1 when the field has no column or there is no query; monta then uses the Fonte, or a
        // null.
        m_colunas.push_back(!c.coluna.isEmpty() && query ? query->column(c.coluna) : -1);
        m_comprimento += c.largura;
    }
}

void Layout::monta(const Linha *linha, const Formato &formato, QString &out) const
{
    // The null value feeds fields with no source, and every field when no row is given, as for a
    // final record of literals.
    static const db::Value nulo;
    const qsizetype inicio = out.size();
    // Every field is built, so that the error rows name each value that does not fit, not only the first.
    RecordRefused recusado;
    for (size_t i = 0; i < m_registro.size(); ++i) {
        const Campo &c = m_registro[i];
        const qsizetype campoInicio = out.size();
        try {
            // A resolved column wins over a Fonte; without a row both are skipped.
            if (m_colunas[i] >= 0 && linha)
                acrescentaCampo(c, linha->query().value(m_colunas[i]), formato, out);
            else if (c.fonte && linha)
                acrescentaCampo(c, c.fonte(*linha), formato, out);
            else
                acrescentaCampo(c, nulo, formato, out);
        } catch (FieldOverflow &e) {
            e.field = c.numero;
            e.nome = c.nome;
            recusado.fields.push_back(std::move(e));
            // The refused field's partial text goes, so the next field starts where this one
            // began.
            out.truncate(campoInicio);
        }
    }
    if (!recusado.fields.empty()) {
        // The whole record's text goes, leaving out exactly as it was on entry.
        out.truncate(inicio);
        throw recusado;
    }
}

QString FORMATA_EMPENHO(const QString &numero, const QString &formato)
{
    // With "D", a 7-character number becomes "0" plus its first three characters and its last
    // three, skipping the fourth: "1234567" gives "0123567". Other lengths keep the first four and
    // characters 5 to 7: "12345678" gives "1234678".
    if (formato == u"D") {
        if (numero.size() == 7)
            return u'0' + numero.mid(0, 3) + numero.mid(4, 3);
        return numero.mid(0, 4) + numero.mid(5, 3);
    }
    // With "M", a 6-character number gains a leading zero; any other format returns the number
    // unchanged.
    if (formato == u"M")
        return numero.size() == 6 ? u'0' + numero : numero;
    return numero;
}

}
