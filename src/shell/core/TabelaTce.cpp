/*
 * Loads the court's code tables into memory and answers key look-ups on them. A table comes from
 * its XML data packet or from a built-in list. deDados then builds an index of (key, row) pairs
 * sorted by key, each key being its key fields' values joined after their trailing blanks are cut.
 * linha binary-searches that index, and contem and descricao use linha. carregaDaPasta falls back
 * on listaEmbutida and writes the list to the folder for the next reader.
 */
#include "shell/core/TabelaTce.h"

#include "shell/core/TrataErros.h"
#include "shell/core/funcoes_tce.h"

#include <QFileInfo>

#include <algorithm>
#include <array>

namespace tce {

namespace {

// Linear, case-insensitive search over the field names; -1 when no field has the name, which every
// caller treats as missing.
int indiceCampo(const dataset::DataPacket &dados, const QString &nome)
{
    for (size_t i = 0; i < dados.fields.size(); ++i)
        if (dados.fields[i].name.compare(nome, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// The extra-budget revenue and expense lists share their descriptions from 51 to 75.
constexpr std::array<const char16_t *, 25> kOperacoesExtra = {
    u"Serviços da Dívida",
    u"Débitos de Tesouraria",
    u"Consignações - ISS",
    u"Consignações - IR",
    u"Consignações - Outras",
    u"Depósitos",
    u"Outras Operações",
    u"Transferência para o FMS",
    u"Transferência para o FMAS",
    u"Restos a Pagar - Saúde",
    u"Restos a Pagar - Educação (FUNDEB)",
    u"Restos a Pagar - Educação (Demais)",
    u"Restos a Pagar - Câmara Municipal",
    u"Restos a Pagar - Demais",
    u"Consignações - INSS (Saúde)",
    u"Consignações - INSS (FUNDEB 60%)",
    u"Consignações - INSS (Educação - demais)",
    u"Consignações - INSS (Câmara)",
    u"Consignações - INSS (Demais)",
    u"Consignações - Previdência Própria (Saúde)",
    u"Consignações - Previdência Própria (FUNDEB 60%)",
    u"Consignações - Previdência Própria (Educação - demais)",
    u"Consignações - Previdência Própria (Câmara)",
    u"Consignações - Previdência Própria (Demais)",
    u"Transferência para a Câmara",
};

constexpr std::array<std::pair<const char16_t *, const char16_t *>, 12> kFontesRecurso = {{
    {u"05", u"Recursos do FUNDEB - Magistério (60%)"},
    {u"06", u"Recursos do FUNDEB - Outras Despesas (40%)"},
    {u"09", u"Recursos Transferidos pelo SUS"},
    {u"10", u"Recursos de Convênios"},
    {u"12", u"Contribuições Previdênciários"},
    {u"13", u"Recursos Próprios - (Ordinário, não vinculado)"},
    {u"14", u"Operação de Crédito"},
    {u"15", u"Recursos Transferidos pelo FNDE"},
    {u"16", u"Recursos Transferidos pelo FNAS"},
    {u"17", u"Impostos e Transferências MDE"},
    {u"18", u"Impostos e Transferências Saúde"},
    {u"99", u"Outros"},
}};

dataset::DataPacket listaVazia()
{
    dataset::DataPacket lista;
    // Every built-in list has these two fields, so deDados finds CODIGO as the default key and
    // DESCRICAO for descricao.
    lista.fields = {dataset::fixedField(QStringLiteral("CODIGO"), 256),
                    dataset::fixedField(QStringLiteral("DESCRICAO"), 256)};
    return lista;
}

void acrescenta(dataset::DataPacket &lista, const QString &codigo, const QString &descricao)
{
    lista.rows.push_back({codigo, descricao});
}

// Codes 1000005x.. of the revenue list, 2000005x.. of the expense list.
void acrescentaOperacoes(dataset::DataPacket &lista, char16_t primeiroDigito)
{
    // Entry i gets the digit, "00000" and 51 + i: with primeiroDigito '1', i = 0 gives "10000051"
    // and i = 24 gives "10000075".
    for (size_t i = 0; i < kOperacoesExtra.size(); ++i)
        acrescenta(lista, QChar(primeiroDigito) + QStringLiteral("00000%1").arg(51 + int(i)),
                   QString::fromUtf16(kOperacoesExtra[i]));
}

}

QString caminhoTabela(const QString &arquivo)
{
    // No separator is added here because RetornaCaminho already ends the TD folder with "/".
    return RetornaCaminho(QStringLiteral("TD")) + arquivo;
}

TabelaTce TabelaTce::carrega(const QString &caminho, const QStringList &camposChave)
{
    dataset::DataPacket dados = dataset::readDataPacket(caminho);   // names the file when it fails
    // Errors from readDataPacket pass through untouched; only those raised while indexing get the
    // path prefixed, so each message names the file once.
    try {
        return deDados(std::move(dados), camposChave);
    } catch (const dataset::Error &e) {
        throw dataset::Error(QStringLiteral("%1: %2").arg(caminho, e.message()));
    }
}

TabelaTce TabelaTce::deDados(dataset::DataPacket dados, const QStringList &camposChave)
{
    TabelaTce tabela;
    tabela.m_dados = std::move(dados);
    const dataset::DataPacket &d = tabela.m_dados;
    if (d.fields.empty())
        throw dataset::Error(QStringLiteral("tabela sem campos"));

    // Every court table but the sub-elements is looked up by CODIGO, wherever the file declares it.
    std::vector<int> chave;
    // An empty key list means CODIGO alone; a requested field the file lacks throws, naming that
    // field.
    for (const QString &nome : camposChave.isEmpty() ? QStringList{QStringLiteral("CODIGO")} : camposChave) {
        const int i = indiceCampo(d, nome);
        if (i < 0)
            throw dataset::Error(QStringLiteral("a tabela não tem o campo %1").arg(nome));
        chave.push_back(i);
    }
    // DESCRICAO is optional: -1 here makes descricao return empty for every key.
    tabela.m_descricao = indiceCampo(d, QStringLiteral("DESCRICAO"));

    tabela.m_indice.reserve(d.rows.size());
    for (size_t r = 0; r < d.rows.size(); ++r) {
        // Each key field is cut of trailing blanks before joining: ELEMENTO "3190" and SUB "01"
        // give the key "319001".
        QString valor;
        for (int i : chave)
            valor += funcoes_tce::SemBrancosFinais(d.rows[r][size_t(i)].toString());
        tabela.m_indice.emplace_back(std::move(valor), int(r));
    }
    // Pairs sort by key, then by row, so with duplicate keys the file's first row comes first and
    // lower_bound in linha returns it.
    std::sort(tabela.m_indice.begin(), tabela.m_indice.end());
    return tabela;
}

std::optional<TabelaTce::DaPasta> TabelaTce::carregaDaPasta(const QString &arquivo, const QStringList &camposChave)
{
    const QString caminho = caminhoTabela(arquivo);
    // An existing file is used as it is; its read errors propagate and the built-in list is not
    // tried instead.
    if (QFileInfo::exists(caminho))
        return DaPasta{carrega(caminho, camposChave), false, {}};
    auto lista = listaEmbutida(arquivo);
    if (!lista)
        return std::nullopt;
    // Indexed from a copy of the list, because the list itself is still needed for the write
    // below.
    DaPasta carga{deDados(*lista, camposChave), true, {}};
    try {
        dataset::writeDataPacket(caminho, *lista);
    } catch (const dataset::Error &e) {
        carga.aviso = e.message();
    }
    return carga;
}

int TabelaTce::linha(const QString &chave) const
{
    // Looked up as a view: a key is sought for every commitment of an export, and needs no copy of its own.
    const QStringView procurada = funcoes_tce::SemBrancosFinais(chave);
    const auto it = std::lower_bound(m_indice.begin(), m_indice.end(), procurada,
                                     [](const auto &entrada, QStringView c) { return QStringView(entrada.first) < c; });
    // lower_bound lands on the first entry not below the key; it is a hit only when that entry is
    // equal, else -1.
    return it != m_indice.end() && it->first == procurada ? it->second : -1;
}

bool TabelaTce::contem(const QString &chave) const
{
    return linha(chave) >= 0;
}

QString TabelaTce::descricao(const QString &chave) const
{
    const int r = linha(chave);
    if (r < 0 || m_descricao < 0)
        return {};
    return funcoes_tce::SemBrancosFinais(m_dados.rows[size_t(r)][size_t(m_descricao)].toString()).toString();
}

std::vector<int> TabelaTce::comPrefixo(const QString &prefixo) const
{
    std::vector<int> linhas;
    // Keys starting with the prefix sort at or after it and form one run, so the scan stops at the
    // first key that does not start with it; the prefix is not cut of blanks.
    auto it = std::lower_bound(m_indice.begin(), m_indice.end(), prefixo,
                               [](const auto &entrada, const QString &p) { return entrada.first < p; });
    for (; it != m_indice.end() && it->first.startsWith(prefixo); ++it)
        linhas.push_back(it->second);
    return linhas;
}

QString TabelaTce::valor(int linha, const QString &campo) const
{
    const int i = indiceCampo(m_dados, campo);
    if (i < 0 || linha < 0 || linha >= tamanho())
        return {};
    return m_dados.rows[size_t(linha)][size_t(i)].toString();
}

std::optional<dataset::DataPacket> listaEmbutida(const QString &arquivo)
{
    dataset::DataPacket lista = listaVazia();
    if (arquivo.compare(arquivoReceitaExtra, Qt::CaseInsensitive) == 0) {
        acrescenta(lista, QStringLiteral("10000010"), QStringLiteral("CONSIGNAÇÕES - INSS"));
        acrescentaOperacoes(lista, u'1');
    } else if (arquivo.compare(arquivoDespesaExtra, Qt::CaseInsensitive) == 0) {
        acrescenta(lista, QStringLiteral("20000010"), QStringLiteral("RESTOS A PAGAR"));
        acrescentaOperacoes(lista, u'2');
        // The expense list ends with 20000076 after the shared 51 to 75 range; the revenue list
        // has nothing past 75.
        acrescenta(lista, QStringLiteral("20000076"), QStringLiteral("Outras transferências"));
    } else if (arquivo.compare(arquivoFonteRecurso, Qt::CaseInsensitive) == 0) {
        for (const auto &[codigo, descricao] : kFontesRecurso)
            acrescenta(lista, QString::fromUtf16(codigo), QString::fromUtf16(descricao));
    } else {
        // Any other table, the sub-elements for one, has no list, and carregaDaPasta then returns
        // nullopt.
        return std::nullopt;
    }
    return lista;
}

}
