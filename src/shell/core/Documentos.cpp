/*
 * Validates CPF and CNPJ numbers: the text is screened for allowed characters, its digits are
 * collected into a fixed-size array, and each check digit is recomputed as a weighted sum mod 11
 * and compared.
 */
#include "shell/core/Documentos.h"

#include <array>

namespace documentos {

bool onlyDigitsAndPunctuation(QStringView numero)
{
    for (const QChar c : numero)
        if (!(c >= u'0' && c <= u'9') && c != u'.' && c != u'-' && c != u'/' && c != u' ')
            return false;
    return true;
}

namespace {

// The digits of the text, or fewer than expected when the count is wrong (then the caller refuses).
template <int N>
bool digitos(QStringView numero, std::array<int, N> &d)
{
    if (!onlyDigitsAndPunctuation(numero))
        return false;
    int k = 0;
    for (const QChar c : numero) {
        if (c < u'0' || c > u'9')
            continue;
        // A twelfth digit for a CPF fails at once, before writing past the array.
        if (k == N)
            return false;
        d[k++] = c.unicode() - '0';
    }
    if (k != N)
        return false;
    for (int i = 1; i < N; ++i)
        if (d[i] != d[0])
            return true;
    return false;   // one repeated digit
}

int digitoVerificador(const int *d, const int *pesos, int n)
{
    int soma = 0;
    for (int i = 0; i < n; ++i)
        soma += d[i] * pesos[i];
    const int resto = soma % 11;
    // Remainders 0 and 1 give check digit 0, others 11 minus the remainder; for example sum 295,
    // remainder 9, digit 2.
    return resto < 2 ? 0 : 11 - resto;
}

}

bool cpfValido(QStringView numero)
{
    std::array<int, 11> d{};
    if (!digitos<11>(numero, d))
        return false;
    static const int p1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    // The second check digit's weights also cover the first check digit, hence 10 digits.
    return digitoVerificador(d.data(), p1, 9) == d[9] && digitoVerificador(d.data(), p2, 10) == d[10];
}

bool cnpjValido(QStringView numero)
{
    std::array<int, 14> d{};
    if (!digitos<14>(numero, d))
        return false;
    static const int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return digitoVerificador(d.data(), p1, 12) == d[12] && digitoVerificador(d.data(), p2, 13) == d[13];
}

}
