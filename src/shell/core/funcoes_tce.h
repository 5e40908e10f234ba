#pragma once

#include "db/Decimal.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QtGlobal>

// Field formatters of the court's fixed-width SAGRES files. Pure functions: every width and length
// counts characters; upper case touches a to z only; trimming drops every character of code 32 or less.
namespace funcoes_tce {

// The first n characters of s, blank-padded to n.
QString CompletaEspacos(int n, QStringView s);
// The first n characters of s, padded on the right with "0" to n.
QString CompletaZeros(int n, QStringView s);
// s left-padded with "0" to n; never cut.
QString ZerosEsquerda(QStringView s, int n);
// Dots dropped, cleaned (LimpaTexto), blanks dropped, left-padded with zeros to n; never cut.
QString FormataNumero(QStringView s, int n);
// As FormataNumero, but a text holding "-" gives "-" followed by the digits padded to n - 1.
QString FormataNumeroSinal(QStringView s, int n);
// Appends FormataNumero(s, n) (comSinal: FormataNumeroSinal) to out, which must not hold s: a record is
// built field after field in one text.
void AcrescentaNumero(QString &out, QStringView s, int n, bool comSinal);
// Zeros on the left of out's text from desde on, up to n characters; never cut.
void PrefixaZeros(QString &out, qsizetype desde, int n);
// "ddmmyyyy"; the empty (null) date is day 0 of the calendar, 30/12/1899.
QString FormataData(const QDate &d);

// Fixed-point text with n decimals and the given decimal separator, rounded half away from zero on
// the value's 18-significant-digit decimal form; no grouping; a leading "-" when negative.
// A real value stored just below a half (2.3449999999999997) rounds down; exact decimals from the
// database round on their exact value.
QString FormataValor(double x, int n, QChar decimalSeparator);
QString FormataValor(const db::Decimal &x, int n, QChar decimalSeparator);
// Appends FormataValor(x, n, decimalSeparator) to out.
void AcrescentaValor(QString &out, const db::Decimal &x, int n, QChar decimalSeparator);
// The value FormataValor writes, read back.
double Arredonda(double x, int n);
db::Decimal Arredonda(const db::Decimal &x, int n);

// Quotes, slashes, backslashes and CR become blanks; "-", "`" and "´" are dropped; accents removed;
// upper-cased (a to z); trimmed. A line feed inside the text stays.
QString LimpaTexto(QStringView s);
// Appends LimpaTexto(s) to out, which must not hold s.
void AcrescentaLimpo(QString &out, QStringView s);
QString TiraAcentos(QStringView s);
// s without its line feeds and carriage returns.
QString TiraQuebraLinha(QStringView s);
// s without the characters of code 32 or less at either end (blanks, tabs, line breaks, control characters).
QString Apara(QStringView s);
// s without its trailing blanks (spaces only), as the database compares texts.
QStringView SemBrancosFinais(QStringView s);
// The one rule for an empty text in the court's files: nothing left once trimmed (a NULL value reads as "").
bool Vazio(QStringView s);
// Only the digits 0 to 9 of s, in order.
QString SoNumeros(QStringView s);

quint16 UltimoDiaMes(quint16 mes, quint16 ano);
// False for the empty date; true for any real calendar date.
bool DataValida(const QDate &d);

}
