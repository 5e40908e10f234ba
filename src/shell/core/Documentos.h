#pragma once

#include <QStringView>

// Check digits of the Brazilian taxpayer numbers (the checks the agents registry, the agent file and
// the supplier file make). Punctuation is ignored: only the digits count; any other character (a letter
// typed among the digits) makes the number invalid, whatever its digits.
namespace documentos {

// True when the text holds nothing but digits, the punctuation of a CPF or CNPJ (". - /") and blanks.
bool onlyDigitsAndPunctuation(QStringView numero);

// Eleven digits whose two check digits follow the Receita Federal rule (mod 11, weights 10..2 and 11..2).
// A number of one repeated digit (000.000.000-00, 111.111.111-11, ...) is not a valid CPF.
bool cpfValido(QStringView numero);
// Fourteen digits whose two check digits follow the rule (mod 11, weights 5..2,9..2 and 6..2,9..2).
// A number of one repeated digit is not a valid CNPJ.
bool cnpjValido(QStringView numero);

}
