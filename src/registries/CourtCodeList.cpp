/*
 * Loads a court code list into a dataset with two fields, CODIGO and DESCRICAO. It prefers the
 * table file on disk and falls back to the built-in list, which it then writes to disk for the
 * next load. tableOfList picks the table file from the list number; an unknown number gives an
 * empty name, which always ends as Missing.
 */
#include "registries/CourtCodeList.h"

#include "shell/TabelaTce.h"
#include "ui/MessageBox.h"

#include <QFileInfo>

namespace registries {

QString tableOfList(const QString &lista)
{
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
    rows.setFields({dataset::fixedField(QStringLiteral("CODIGO"), 256),
                    dataset::fixedField(QStringLiteral("DESCRICAO"), 256)});
    const QString arquivo = tableOfList(lista);
    const QString caminho = tce::caminhoTabela(arquivo);
    if (!arquivo.isEmpty() && QFileInfo::exists(caminho)) {
        try {
            rows.loadFromFile(caminho);
            rows.first();
            return ListLoad::FromFile;
        } catch (const dataset::Error &e) {
            rows.close();
            ui::error(e.message());
            // A file that fails to load leaves the dataset closed, not empty.
            return ListLoad::Unreadable;
        }
    }
    const auto embutida = tce::listaEmbutida(arquivo);
    if (arquivo.isEmpty() || !embutida) {
        tellTableMissing();
        rows.createDataSet();
        return ListLoad::Missing;
    }
    rows.setRows(embutida->rows);
    rows.first();
    try {
        // A failed write only raises a warning: the rows are already shown and the result is still
        // BuiltIn.
        dataset::writeDataPacket(caminho, *embutida);
    } catch (const dataset::Error &e) {
        ui::show({QStringLiteral("A lista de códigos é mostrada, mas não pôde ser gravada:\r") + e.message(),
                  QStringLiteral("Atenção"), ui::Icon::Warning});
    }
    return ListLoad::BuiltIn;
}

}
