#pragma once

#include "dataset/DataPacket.h"

#include <QLatin1String>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// The audit court's code tables, as the auxiliary-tables module (KELDAN) installs them: one XML data
// packet per table in the auxiliary-tables folder. The mapping forms offer and check their codes, the
// export checks mapped codes against them; nothing here edits a court table.
namespace tce {

// File names of the tables in the auxiliary-tables folder.
inline constexpr QLatin1String arquivoReceitaOrc("ROZOV_RECEITAORC_2010.XML");        // budget revenue, deductions
inline constexpr QLatin1String arquivoReceitaExtra("ROZOV_RECEITAEXT_2013.XML");      // extra-budget revenue
inline constexpr QLatin1String arquivoDespesaExtra("ROZOV_DESPESAEXT_2013.XML");      // extra-budget expense
inline constexpr QLatin1String arquivoFonteRecurso("ROZOV_FONTE_RECURSO_2013.XML");   // sources of funds
inline constexpr QLatin1String arquivoSubElemento("ROZOV_SUBELEMDESP_2013.XML");      // ELEMENTO, SUB
inline constexpr QLatin1String arquivoFonteEstado("FONTE_RECURSO_PI_2010.XML");       // the state's list

// The path of a table in the auxiliary-tables folder, by its file name (e.g. "ROZOV_SUBELEMDESP_2013.XML").
// The folder is read from the settings file at every call.
QString caminhoTabela(const QString &arquivo);

// One loaded table, ordered by its key for look-ups. Key values are compared without their trailing
// blanks (the court declares its codes fixed-length), otherwise exactly.
class TabelaTce {
public:
    TabelaTce() = default;   // an empty table: no row, every look-up misses

    // Reads the table file at path; throws dataset::Error, its message naming the file, when it is
    // missing, unreadable or malformed, or lacks a key field. The key: those fields' values
    // concatenated ("ELEMENTO" + "SUB" for the sub-elements); by default CODIGO.
    static TabelaTce carrega(const QString &caminho, const QStringList &camposChave = {});
    // The same over rows already in memory (a built-in list).
    static TabelaTce deDados(dataset::DataPacket dados, const QStringList &camposChave = {});

    bool contem(const QString &chave) const;                     // exact look-up
    int linha(const QString &chave) const;                       // the row of a key, -1 when absent
    QString descricao(const QString &chave) const;               // the DESCRICAO field, "" when absent
    std::vector<int> comPrefixo(const QString &prefixo) const;   // rows whose key begins so, in key order

    // A table of the auxiliary-tables folder by its file name. When the file is missing and the table has a
    // built-in list, that list is saved there for the next reader and used (a failed save goes into aviso,
    // the list is used all the same). nullopt when the file is missing and there is no built-in list.
    // Throws like carrega when the file exists but cannot be read.
    struct DaPasta;
    static std::optional<DaPasta> carregaDaPasta(const QString &arquivo, const QStringList &camposChave = {});

    int tamanho() const { return int(m_dados.rows.size()); }
    bool vazia() const { return m_dados.rows.empty(); }
    QString valor(int linha, const QString &campo) const;   // a field's text, "" when no such field
    const dataset::DataPacket &dados() const { return m_dados; }

private:
    dataset::DataPacket m_dados;
    std::vector<std::pair<QString, int>> m_indice;   // key, row; sorted by key, then by row
    int m_descricao = -1;
};

struct TabelaTce::DaPasta {
    TabelaTce tabela;
    bool embutida = false;   // the built-in list: the file was missing
    QString aviso;           // why the built-in list could not be saved; "" when it was
};

// The built-in list written when a small court table is missing (extra-budget revenue, extra-budget
// expense, sources of funds); none for the other tables. Fields CODIGO and DESCRICAO, fixed text of 256.
std::optional<dataset::DataPacket> listaEmbutida(const QString &arquivo);

}
