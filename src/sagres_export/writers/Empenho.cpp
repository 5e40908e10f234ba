/*
 * Turns a commitment's raw columns into the court's codes: the tender number and modality, the
 * commitment type, the object class, the creditor's document, the history and the subelement. The
 * QString functions work on plain text. The Fonte factories wrap some of them as lambdas that read
 * their columns from a Linha. The Linha overload of codigoElemento feeds both the creditor's
 * document and the subelement error. Arquivo switches the few codes that differ for the payables
 * file.
 */
#include "sagres_export/writers/Empenho.h"

#include "shell/core/TabelaTce.h"
#include "shell/core/funcoes_tce.h"

#include <QSet>

#include <array>
#include <utility>

using namespace funcoes_tce;

namespace sagres::regrasEmpenho {

// Traced: an empty text gives 000000000, 77 gives 000000077, 45/15 gives 000452015, 45/98 gives
// 000451998 and 45/2015 gives just 45. Only the last five characters before the slash are kept.
QString numeroLicitacao(const QString &processo)
{
    if (processo.trimmed().isEmpty())
        return QStringLiteral("000000000");
    const qsizetype barra = processo.indexOf(u'/');
    if (barra < 0)
        return ZerosEsquerda(processo, 9);
    const QString numero = processo.left(barra).right(5);
    const QString ano = processo.mid(barra + 1, 10).trimmed();
    // A two-digit year gets its century; a four-digit year (or none) leaves the number alone.
    if (ano.startsWith(u'0') || ano.startsWith(u'1'))
        return ZerosEsquerda(numero + QStringLiteral("20") + ano, 9);
    if (ano.startsWith(u'9'))
        return ZerosEsquerda(numero + QStringLiteral("19") + ano, 9);
    return numero;
}

// The first key word found anywhere in the text wins, in array order, and the match is
// case-sensitive. Outside RestosInscritos, DISPENSA and INEXI give 9, the same as an unmatched
// text.
QString modalidadeLicitacao(const QString &licitacao, Arquivo arquivo)
{
    const bool restos = arquivo == Arquivo::RestosInscritos;
    const std::array<std::pair<const char16_t *, const char16_t *>, 8> regras = {{
        {u"PREG", u"0"},
        {u"CONCORR", u"1"},
        {u"TOMADA", u"2"},
        {u"CONVITE", u"3"},
        {u"CONCURSO", u"4"},
        {u"LEIL", u"5"},
        {u"DISPENSA", restos ? u"6" : u"9"},
        {u"INEXI", restos ? u"8" : u"9"},
    }};
    for (const auto &[palavra, modalidade] : regras)
        if (licitacao.contains(QStringView(palavra)))
            return QString::fromUtf16(modalidade);
    return QStringLiteral("9");
}

// Modalities 9 and 6 carry no tender number. Any other modality gets numeroLicitacao formatted to
// nine digits.
QString numeroLicitacaoEscrito(const QString &processo, const QString &modalidade)
{
    if (modalidade == u"9" || modalidade == u"6")
        return QString();
    return FormataNumero(numeroLicitacao(processo), 9);
}

// EX counts as type 1 only in the payables file. An unlisted code gives an empty string.
QString tipoEmpenho(const QString &tpem, Arquivo arquivo)
{
    if (tpem == u"OR" || tpem == u"AD" || (tpem == u"EX" && arquivo == Arquivo::RestosInscritos))
        return QStringLiteral("1");
    if (tpem == u"ES" || tpem == u"RD")
        return QStringLiteral("2");
    if (tpem == u"GL")
        return QStringLiteral("3");
    return QString();
}

// The group is checked before the element: grupo 1 with elemento 30 gives 6, grupo 3 with elemento
// 30 gives 3, and an unlisted element gives 7.
QString classeObjeto(const QString &grupo, const QString &elemento)
{
    if (grupo == u"1")
        return QStringLiteral("6");
    if (elemento == u"35" || elemento == u"36" || elemento == u"39")
        return QStringLiteral("1");
    if (elemento == u"30" || elemento == u"52")
        return QStringLiteral("3");
    if (elemento == u"51")
        return QStringLiteral("4");
    return QStringLiteral("7");
}

QString codigoElemento(const QString &categoria, const QString &grupo, const QString &modalidade,
                       const QString &elemento)
{
    return categoria + u'.' + grupo + u'.' + modalidade + u'.' + elemento;
}

bool semCredor(const QString &codigoElemento, const QString &modalidade)
{
    static const QSet<QString> pessoal = {
        QStringLiteral("3.1.90.01"), QStringLiteral("3.1.90.03"), QStringLiteral("3.1.90.04"),
        QStringLiteral("3.1.90.05"), QStringLiteral("3.1.90.08"), QStringLiteral("3.1.90.09"),
        QStringLiteral("3.1.90.11"), QStringLiteral("3.1.90.16"), QStringLiteral("3.1.90.91"),
        QStringLiteral("3.1.90.92"), QStringLiteral("3.1.95.92"),
    };
    // Modality 91 alone is enough. Otherwise the dotted code must be one of the listed 3.1.90 or
    // 3.1.95 elements.
    return modalidade == u"91" || pessoal.contains(codigoElemento);
}

QString documentoCredor(const QString &codigoElemento, const QString &modalidade, const QString &insmf,
                        const QString &codif)
{
    // Entries without a creditor get fourteen zeros whatever INSMF holds. Otherwise the document
    // is INSMF, or CODIF when INSMF is blank after cleaning.
    if (semCredor(codigoElemento, modalidade))
        return QStringLiteral("00000000000000");
    const QString documento = LimpaTexto(insmf).isEmpty() ? codif : insmf;
    return FormataNumero(LimpaTexto(documento), 14);
}

bool credorSemDocumento(const QString &codigoElemento, const QString &modalidade, const QString &insmf)
{
    // True exactly when documentoCredor would fall back to CODIF.
    return !semCredor(codigoElemento, modalidade) && LimpaTexto(insmf).isEmpty();
}

QString historicoEmpenho(const QString &produ)
{
    const QString historico = LimpaTexto(TiraQuebraLinha(produ)).left(510);
    return historico.isEmpty() ? QStringLiteral("NADA INFORMADO") : historico;
}

QString historicoLinhasJuntas(const QString &produ)
{
    return Vazio(produ) ? QStringLiteral("NAO INFORMADO") : TiraQuebraLinha(produ);
}

Subelemento subelemento(const QString &codigoTce, const QString &desdobro, const QString &elemento,
                        const tce::TabelaTce *tabela, bool confereCodigoTce)
{
    Subelemento s;
    // Characters 11 to 13 of the court code hold the subelement. If they are blank, DESDOBRO
    // prefixed with 0 is used instead, so 01 gives 001.
    const QString doTce = codigoTce.mid(10, 3);
    const bool deTce = !doTce.trimmed().isEmpty();
    s.valor = deTce ? doTce : u'0' + desdobro;
    s.original = s.valor;
    // With no table, or with a court code taken unchecked, the value is returned without any
    // lookup.
    if (!tabela || (deTce && !confereCodigoTce))
        return s;
    if (tabela->contem(elemento + FormataNumero(s.valor, 3)))
        return s;
    // An unknown subelement falls back to 999, so elemento 30 tries 30001 and then 30999. The row
    // is invalid only if 999 is missing as well, and original keeps the first value for the error
    // message.
    s.valor = QStringLiteral("999");
    s.invalido = !tabela->contem(elemento + s.valor);
    return s;
}

Fonte anoDe(const QString &coluna)
{
    // Keeps the last four characters of FormataData's text.
    return [coluna](const Linha &l) { return db::Value(FormataData(l.valor(coluna).toDate()).right(4)); };
}

Fonte campoTipoEmpenho(Arquivo arquivo)
{
    return [arquivo](const Linha &l) { return db::Value(tipoEmpenho(l.texto(QStringLiteral("TPEM")), arquivo)); };
}

Fonte campoClasseObjeto()
{
    return [](const Linha &l) {
        return db::Value(classeObjeto(l.texto(QStringLiteral("GRUPO")), l.texto(QStringLiteral("ELEMENTO"))));
    };
}

Fonte campoDocumentoCredor()
{
    return [](const Linha &l) {
        return db::Value(documentoCredor(codigoElemento(l), l.texto(QStringLiteral("MODALIDADE")),
                                         l.texto(QStringLiteral("INSMF")), l.texto(QStringLiteral("CODIF"))));
    };
}

Fonte campoHistoricoJunto()
{
    return [](const Linha &l) { return db::Value(historicoLinhasJuntas(l.texto(QStringLiteral("PRODU")))); };
}

QString codigoElemento(const Linha &l)
{
    return codigoElemento(l.texto(QStringLiteral("CATEGORIA")), l.texto(QStringLiteral("GRUPO")),
                          l.texto(QStringLiteral("MODALIDADE")), l.texto(QStringLiteral("ELEMENTO")));
}

QString erroSubelemento(const Linha &l, const Subelemento &s)
{
    return QStringLiteral("SUBELEMENTO INFORMADO NO EMPENHO - [") + codigoElemento(l) + QStringLiteral(" (")
           + s.original + QStringLiteral(") ] NÃO É VÁLIDO");
}

QString solucaoEmpenho()
{
    return QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", 1-EMPENHOS");
}

QString chaveUnidade(const QString &unidade)
{
    // The registry keeps the unit's code as text, the units' table as a number.
    const QString t = unidade.trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    // For example, " 00123 " gives 123, while A1 stays A1.
    return ok ? QString::number(n) : t;
}

}
