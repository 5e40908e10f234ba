#pragma once

#include <QChar>
#include <QString>
#include <vector>

namespace sagres {

// State image of a status row.
enum class Estado { ComErro = 0, Sucesso = 1, Preenchendo = 2, NadaEncontrado = 3 };

// One row of the status list: a SAGRES file of the run.
struct LinhaStatus {
    QString arquivo;   // "Arquivo Gerado": PREFIXO + the file name
    Estado estado = Estado::Preenchendo;
    QString linhas;    // "Linhas" (empty until the file is final and has lines)
    QString data;      // "Data": the run's date, dd/mm/yyyy
    QString tamanho;   // "Tamanho": "2 Kb", "1,5 Kb"
    QString caminho;   // "Arquivo Gerado em...": the full path
    bool temColunas() const { return !caminho.isEmpty(); }
};

// The size column: bytes / 1024 with at most two decimals (decimal comma), no grouping, no trailing zeros, " Kb".
QString tamanhoKb(qint64 bytes);

// The rows of one run. Rows are added in state "being filled" and then given their final state.
class ListaStatus {
public:
    // Adds the row of a file being written (Preenchendo); returns its index (ilst).
    int adiciona(const QString &arquivo);
    // NadaEncontrado: nothing found. ComErro/Sucesso: with its line count, date, size and path; a file
    // without lines ends as nothing found, without columns.
    void finaliza(int ilst, Estado estado, int linhas, qint64 bytes, const QString &caminho, const QString &data);
    // A file whose writing failed (it could not be recreated, or its query or write failed): "with
    // errors", without columns, so no row is left "being filled" after the run stopped.
    void falhou(int ilst);
    void limpa() { m_linhas.clear(); }

    const std::vector<LinhaStatus> &linhas() const { return m_linhas; }
    const LinhaStatus &linha(int i) const { return m_linhas.at(size_t(i)); }

private:
    std::vector<LinhaStatus> m_linhas;
};

}
