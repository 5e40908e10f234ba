#pragma once

#include <QHash>
#include <QString>
#include <vector>

namespace sagres {

// One row of the export's error log (the grid and "LOG_ERROS.XML").
struct LinhaErro {
    int SEQ = 0;
    QString STATUS = QStringLiteral("E");
    QString TIPO;      // at most 60 characters
    QString ID;        // at most 60
    QString ERRO;      // at most 256
    QString SOLUCAO;   // memo
    // What the grid shows as "SOLUÇÃO": the first 250 characters of SOLUCAO.
    QString CORRIGIR() const { return SOLUCAO.left(250); }
};

// The error log of one run, in the order rows were logged. An error of a subject and key (TIPO, ID and
// ERRO, without regard to case) is logged once, however many rows repeat it; two different errors of one
// subject and key are both logged, so one cannot hide the other.
class LogErros {
public:
    // Returns true when the row was added (false: its TIPO, ID and ERRO were already logged).
    bool ESCREVE_ERRO(int SEQ, const QString &TIPO, const QString &SOLUCAO, const QString &ERRO, const QString &ID);
    void limpa();

    const std::vector<LinhaErro> &linhas() const { return m_linhas; }
    bool vazio() const { return m_linhas.empty(); }

    // Saves the log as a client-dataset data packet (SEQ, STATUS, TIPO, ID, ERRO, SOLUCAO).
    void salva(const QString &caminho) const;
    // Reads a log saved by salva (the grid of a former run, tests).
    static std::vector<LinhaErro> le(const QString &caminho);

private:
    std::vector<LinhaErro> m_linhas;
    QHash<QString, int> m_chaves;
};

}
