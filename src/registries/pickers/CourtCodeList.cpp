/*
 * Maps a picker's LISTA value to a court table file and loads that table into a two-column
 * dataset, telling the user about a missing, unreadable or unsaved table along the way.
 * loadCourtList sets the fields CODIGO and DESCRICAO before any return, so the caller's dataset
 * has them whatever the result.
 */
#include "registries/pickers/CourtCodeList.h"

#include "shell/core/TabelaTce.h"
#include "ui/MessageBox.h"

namespace registries {

QString tableOfList(const QString &lista)
{
    // "11" and "15" share the budget-revenue file. Any other value gives an empty name, which
    // loadCourtList handles like a missing file.
    if (lista == u"11" || lista == u"15")
        return tce::arquivoReceitaOrc;
    if (lista == u"08")
        return tce::arquivoReceitaExtra;
    if (lista == u"03")
        return tce::arquivoDespesaExtra;
    if (lista == u"01")
        return tce::arquivoFonteRecurso;
    return {};
}

void tellTableMissing()
{
    ui::show({QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares "
                             "(Keldan)\r\rInstale a Atualização "),
              QStringLiteral("ATENÇÃO"), ui::Icon::Information});
}

ListLoad loadCourtList(dataset::ClientDataSet &rows, const QString &lista)
{
    rows.close();
    rows.setFields(
        {dataset::fixedField(QStringLiteral("CODIGO"), 256), dataset::fixedField(QStringLiteral("DESCRICAO"), 256)});
    const QString arquivo = tableOfList(lista);
    std::optional<tce::TabelaTce::DaPasta> carga;
    try {
        // An empty name skips the load, so carga stays empty and the missing-table path runs.
        if (!arquivo.isEmpty())
            carga = tce::TabelaTce::carregaDaPasta(arquivo);
    } catch (const dataset::Error &e) {
        // The dataset stays closed after the close() above, since createDataSet is not called on
        // this path.
        ui::error(e.message());   // names the file
        return ListLoad::Unreadable;
    }
    if (!carga) {
        tellTableMissing();
        // Opens an empty dataset with the two fields, so the grid still has columns to show.
        rows.createDataSet();
        return ListLoad::Missing;
    }
    const tce::TabelaTce &tabela = carga->tabela;
    std::vector<std::vector<db::Value>> linhas;
    linhas.reserve(size_t(tabela.tamanho()));
    // Only CODIGO and DESCRICAO are copied from the court table, by name; any other column it
    // holds is dropped.
    for (int r = 0; r < tabela.tamanho(); ++r)
        linhas.push_back({tabela.valor(r, QStringLiteral("CODIGO")), tabela.valor(r, QStringLiteral("DESCRICAO"))});
    rows.setRows(linhas);
    rows.first();
    // The save warning comes after the rows are filled, so the list is shown even when the
    // built-in copy could not be written.
    if (!carga->aviso.isEmpty())
        ui::show({QStringLiteral("A lista de códigos é mostrada, mas não pôde ser gravada:\r") + carga->aviso,
                  QStringLiteral("Atenção"), ui::Icon::Warning});
    return carga->embutida ? ListLoad::BuiltIn : ListLoad::FromFile;
}

}
