/*
 * Implements the fixed-width field formatters. Text cleaning runs through appendLimpo, which maps
 * each character through limpa and writes straight into the target string; the number formatters
 * add PrefixaZeros on top of it. Values go through db::Decimal: decimal18 turns a double into an
 * 18-significant-digit decimal, then AcrescentaValor rounds it and writes the digits.
 */
#include "shell/core/funcoes_tce.h"

#include <QLocale>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace funcoes_tce {

namespace {

// The plain letter of each accented letter of Latin-1 (0xC0 to 0xFF); 0 keeps the character.
constexpr char16_t kPlain[64] = {
    // 0xC0 ÀÁÂÃÄÅÆÇ ÈÉÊË ÌÍÎÏ
    'A',
    'A',
    'A',
    'A',
    'A',
    'A',
    0,
    'C',
    'E',
    'E',
    'E',
    'E',
    'I',
    'I',
    'I',
    'I',
    // 0xD0 ÐÑÒÓÔÕÖ× ØÙÚÛÜÝÞß
    0,
    'N',
    'O',
    'O',
    'O',
    'O',
    'O',
    0,
    0,
    'U',
    'U',
    'U',
    'U',
    'Y',
    0,
    0,
    // 0xE0 àáâãäåæç èéêë ìíîï
    'a',
    'a',
    'a',
    'a',
    'a',
    'a',
    0,
    'c',
    'e',
    'e',
    'e',
    'e',
    'i',
    'i',
    'i',
    'i',
    // 0xF0 ðñòóôõö÷ øùúûüýþÿ
    0,
    'n',
    'o',
    'o',
    'o',
    'o',
    'o',
    0,
    0,
    'u',
    'u',
    'u',
    'u',
    'y',
    0,
    'y',
};

inline char16_t semAcento(char16_t c)
{
    // Only codes 0xC0 to 0xFF with a non-zero table entry are replaced; characters outside that
    // range or with a 0 entry pass through.
    if (c >= 0xC0 && c <= 0xFF && kPlain[c - 0xC0])
        return kPlain[c - 0xC0];
    return c;
}

inline char16_t maiuscula(char16_t c)
{
    // ASCII only: 'a' (97) becomes 'A' (65); accented letters are upper-cased only after semAcento
    // has made them plain.
    return (c >= 'a' && c <= 'z') ? char16_t(c - 32) : c;
}

inline bool espacoDeCorte(char16_t c)
{
    return c <= 32;
}

// What LimpaTexto makes of one character: 0 drops it.
inline char16_t limpa(char16_t c)
{
    switch (c) {
    case '\'':
    case '"':
    case '\\':
    case '/':
    case '\r': return ' ';
    case '-':
    case '`':
    case 0x00B4: return 0;
    default: return maiuscula(semAcento(c));
    }
}

// Appends the cleaned, trimmed text of s to out. With semBrancos, blanks (and so everything LimpaTexto
// turns into one) are dropped as well, as FormataNumero does; dots are dropped when semPontos.
// A character gives at most one, so the text is written straight into out's own storage.
void appendLimpo(QString &out, QStringView s, bool semPontos, bool semBrancos)
{
    const qsizetype inicio = out.size();
    // out is grown by the whole input at once, since no character yields more than one; the unused
    // tail is cut at the end.
    out.resize(inicio + s.size());
    char16_t *const base = reinterpret_cast<char16_t *>(out.data());
    qsizetype fim = inicio;
    qsizetype fimUtil = inicio;   // one past the last character above code 32
    for (const QChar qc : s) {
        const char16_t orig = qc.unicode();
        if (semPontos && orig == '.')
            continue;
        const char16_t c = limpa(orig);
        if (c == 0 || (semBrancos && c == ' '))
            continue;
        // Characters of code 32 or less are skipped only while nothing has been written yet.
        if (fim == inicio && espacoDeCorte(c))
            continue;   // leading
        base[fim++] = c;
        if (!espacoDeCorte(c))
            fimUtil = fim;
    }
    // Cutting at fimUtil drops trailing blanks and controls: "  ab  " is appended as "AB".
    out.truncate(fimUtil);
}

// The value's 18-significant-digit decimal form, or nothing for a magnitude the type cannot hold.
std::optional<db::Decimal> decimal18(double x)
{
    if (!std::isfinite(x))
        return std::nullopt;
    if (x == 0)
        return db::Decimal(0, 0);
    char buf[48];
    // Reading the digits of this form gives an 18-digit integer: 0.125 gives 125000000000000000
    // with exponent -1, so scale 18.
    std::snprintf(buf, sizeof buf, "%.17e", x);   // [-]d.ddddddddddddddddde[+-]xx: 18 digits, rounded
    const char *p = buf;
    const bool negativo = *p == '-';
    if (negativo)
        ++p;
    qint64 units = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            units = units * 10 + (*p - '0');
    const int expoente = std::atoi(p + 1);
    int scale = 17 - expoente;
    // An exponent above 17, a magnitude of 10^18 or more, would need a negative scale, so no
    // decimal form is given.
    if (scale < 0)
        return std::nullopt;
    if (scale > 18) {
        // Digits below 10^-18 cannot decide a rounding to fewer decimals: cut them.
        const int corta = scale - 18;
        qint64 d = 1;
        // d stops growing once above units, so it cannot overflow: 1e-20 gives units 10^17 and
        // scale 37, d reaches 10^18 and units becomes 0.
        for (int i = 0; i < corta && d <= units; ++i)
            d *= 10;
        units = d > units ? 0 : units / d;
        scale = 18;
    }
    return db::Decimal(negativo ? -units : units, scale);
}

}

void PrefixaZeros(QString &out, qsizetype desde, int n)
{
    // falta counts the missing zeros: out "AB12" with desde 2 and n 5 gives 3, and out becomes
    // "AB00012".
    const qsizetype falta = n - (out.size() - desde);
    if (falta <= 0)
        return;
    const qsizetype tamanho = out.size();
    out.resize(tamanho + falta);
    QChar *d = out.data();
    std::move_backward(d + desde, d + tamanho, d + tamanho + falta);
    std::fill(d + desde, d + desde + falta, QChar(u'0'));
}

namespace {

// The first n characters of s, filled on the right with the given character up to n.
QString completaDireita(int n, QStringView s, QChar fill)
{
    if (n <= 0)
        return QString();
    QString out;
    out.reserve(n);
    out.append(s.left(n));
    // resize pads only when s was shorter than n; left has already cut it to n.
    out.resize(n, fill);
    return out;
}

}

QString CompletaEspacos(int n, QStringView s)
{
    return completaDireita(n, s, u' ');
}

QString CompletaZeros(int n, QStringView s)
{
    return completaDireita(n, s, u'0');
}

QString ZerosEsquerda(QStringView s, int n)
{
    QString out;
    out.reserve(qMax<qsizetype>(n, s.size()));
    if (s.size() < n)
        out.fill(u'0', n - s.size());
    out.append(s);
    return out;
}

void AcrescentaNumero(QString &out, QStringView s, int n, bool comSinal)
{
    const qsizetype inicio = out.size();
    // A "-" anywhere makes the field negative; limpa then drops the dash itself when the digits
    // are appended.
    if (comSinal && s.contains(u'-')) {
        out.append(u'-');
        appendLimpo(out, s, true, true);
        // Zeros go after the sign: "-12" with n 5 gives "-0012".
        PrefixaZeros(out, inicio + 1, n - 1);
        return;
    }
    appendLimpo(out, s, true, true);
    PrefixaZeros(out, inicio, n);
}

QString FormataNumero(QStringView s, int n)
{
    QString out;
    out.reserve(qMax<qsizetype>(n, s.size()));
    AcrescentaNumero(out, s, n, false);
    return out;
}

QString FormataNumeroSinal(QStringView s, int n)
{
    QString out;
    out.reserve(qMax<qsizetype>(n, s.size() + 1));
    AcrescentaNumero(out, s, n, true);
    return out;
}

QString FormataData(const QDate &d)
{
    const QDate data = d.isValid() ? d : QDate(1899, 12, 30);
    const int dia = data.day(), mes = data.month(), ano = data.year();
    QString out;
    out.reserve(8);
    out.append(QChar(u'0' + dia / 10)).append(QChar(u'0' + dia % 10));
    out.append(QChar(u'0' + mes / 10)).append(QChar(u'0' + mes % 10));
    // Years 0 to 9999 get exactly four digits; other years are written by QString::number, padded
    // to at least four.
    if (ano >= 0 && ano <= 9999) {
        for (int casa = 1000; casa; casa /= 10)
            out.append(QChar(u'0' + ano / casa % 10));
    } else {
        out.append(QString::number(ano).rightJustified(4, u'0'));
    }
    return out;
}

void AcrescentaValor(QString &out, const db::Decimal &x, int n, QChar decimalSeparator)
{
    if (n < 0)
        n = 0;
    // Rounding first; more decimals than the value holds are zeros.
    const db::Decimal r = n < x.scale() ? x.rescaled(n) : x;
    const qint64 u = r.units();
    // The magnitude is taken in unsigned arithmetic so the most negative qint64 does not overflow.
    quint64 mag = u < 0 ? quint64(0) - quint64(u) : quint64(u);
    char16_t digitos[24];
    int k = 0;
    do {
        digitos[k++] = char16_t('0' + mag % 10);
        mag /= 10;
    } while (mag);
    const int escala = r.scale();
    // Zeros are added until there are scale + 1 digits, so units 5 at scale 2 reads "0.05".
    while (k <= escala)
        digitos[k++] = '0';   // at least one integer digit
    QVarLengthArray<char16_t, 64> texto;
    if (u < 0)
        texto.append(u'-');
    for (int i = k - 1; i >= 0; --i) {
        texto.append(digitos[i]);
        if (i == escala && escala > 0)
            texto.append(decimalSeparator.unicode());
    }
    // A whole value with n > 0 still gets its separator, and the loop below adds the zeros: 12 at
    // scale 0 with n 2 gives "12.00".
    if (escala == 0 && n > 0)
        texto.append(decimalSeparator.unicode());
    for (int i = escala; i < n; ++i)
        texto.append(u'0');
    out.append(QStringView(texto.constData(), texto.size()));
}

QString FormataValor(const db::Decimal &x, int n, QChar decimalSeparator)
{
    QString out;
    AcrescentaValor(out, x, n, decimalSeparator);
    return out;
}

QString FormataValor(double x, int n, QChar decimalSeparator)
{
    if (const auto d = decimal18(x))
        return FormataValor(*d, n, decimalSeparator);
    // Only NaN, infinities and magnitudes of 10^18 or more reach here, formatted by
    // QString::number instead.
    QString out = QString::number(x, 'f', qMax(n, 0));
    out.replace(u'.', decimalSeparator);
    return out;
}

double Arredonda(double x, int n)
{
    const QByteArray texto = FormataValor(x, n, u'.').toLatin1();
    return std::strtod(texto.constData(), nullptr);
}

db::Decimal Arredonda(const db::Decimal &x, int n)
{
    // A negative n rounds to 0 decimals; n at or above the scale returns x unchanged.
    return n < x.scale() ? x.rescaled(qMax(n, 0)) : x;
}

void AcrescentaLimpo(QString &out, QStringView s)
{
    appendLimpo(out, s, false, false);
}

QString LimpaTexto(QStringView s)
{
    QString out;
    out.reserve(s.size());
    appendLimpo(out, s, false, false);
    return out;
}

QString TiraAcentos(QStringView s)
{
    QString out;
    out.resize(s.size());
    QChar *o = out.data();
    for (const QChar c : s)
        *o++ = QChar(semAcento(c.unicode()));
    return out;
}

QString TiraQuebraLinha(QStringView s)
{
    QString out(s.size(), Qt::Uninitialized);
    QChar *o = out.data();
    for (const QChar c : s)
        if (c != u'\n' && c != u'\r')
            *o++ = c;
    out.truncate(o - out.constData());
    return out;
}

QString SoNumeros(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (const QChar c : s)
        if (c >= u'0' && c <= u'9')
            out.append(c);
    return out;
}

QStringView SemBrancosFinais(QStringView s)
{
    qsizetype n = s.size();
    // Only U+0020 counts here; tabs stay, unlike in Apara.
    while (n > 0 && s[n - 1] == u' ')
        --n;
    return s.left(n);
}

QString Apara(QStringView s)
{
    qsizetype b = 0, e = s.size();
    // Both ends skip code 32 or less; an all-blank text gives an empty result.
    while (b < e && espacoDeCorte(s[b].unicode()))
        ++b;
    while (e > b && espacoDeCorte(s[e - 1].unicode()))
        --e;
    return s.mid(b, e - b).toString();
}

bool Vazio(QStringView s)
{
    for (const QChar c : s)
        if (!espacoDeCorte(c.unicode()))
            return false;
    return true;
}

quint16 UltimoDiaMes(quint16 mes, quint16 ano)
{
    // The day before the first of the next month; December rolls into January of ano + 1, so month
    // 2 of a leap year gives 29.
    const QDate seguinte = mes + 1 > 12 ? QDate(ano + 1, 1, 1) : QDate(ano, mes + 1, 1);
    return quint16(seguinte.addDays(-1).day());
}

bool DataValida(const QDate &d)
{
    // The date FormataData writes for an invalid date counts as empty here.
    return d.isValid() && d != QDate(1899, 12, 30);
}

}
