/*
 * Holds the export's error log in memory and writes it to or reads it from a data packet file.
 * ESCREVE_ERRO cuts the texts to their field sizes, builds a case-folded key from them and drops
 * any row whose key was already logged. salva writes the rows in logged order in the field layout
 * that campos gives. le finds each field by name, so the column order in the file does not matter.
 */
#include "sagres_export/LogErros.h"

#include "dataset/DataPacket.h"

namespace sagres {

namespace {

QString chave(const QString &tipo, const QString &id, const QString &erro)
{
    // The 0x1F separator keeps the parts apart: TIPO "AB" with ID "C" and TIPO "A" with ID "BC"
    // give different keys.
    return tipo.toCaseFolded() + QChar(0x1F) + id.toCaseFolded() + QChar(0x1F) + erro.toCaseFolded();
}

std::vector<dataset::Field> campos()
{
    dataset::Field seq = dataset::typedField(QStringLiteral("SEQ"), dataset::FieldType::Integer);
    dataset::Field solucao = dataset::typedField(QStringLiteral("SOLUCAO"), dataset::FieldType::Memo);
    // The field order must match the order of the values that salva puts in each row.
    return {seq,
            dataset::fixedField(QStringLiteral("STATUS"), 1),
            dataset::fixedField(QStringLiteral("TIPO"), 60),
            dataset::fixedField(QStringLiteral("ID"), 60),
            dataset::fixedField(QStringLiteral("ERRO"), 256),
            solucao};
}

}

bool LogErros::ESCREVE_ERRO(int SEQ, const QString &TIPO, const QString &SOLUCAO, const QString &ERRO,
                            const QString &ID)
{
    // The key is the text as stored, cut to the field sizes, so two texts that differ only past
    // character 60 are one subject, as they would be in the dataset.
    const QString tipo = TIPO.left(60), id = ID.left(60), erro = ERRO.left(256);
    const QString k = chave(tipo, id, erro);
    if (m_chaves.contains(k))
        return false;
    // The value is the new row's index in m_linhas.
    m_chaves.insert(k, int(m_linhas.size()));
    LinhaErro linha;
    linha.SEQ = SEQ;
    linha.TIPO = tipo;
    linha.ID = id;
    linha.ERRO = erro;
    // SOLUCAO is not cut, since it is a memo field.
    linha.SOLUCAO = SOLUCAO;
    m_linhas.push_back(std::move(linha));
    return true;
}

void LogErros::limpa()
{
    m_linhas.clear();
    m_chaves.clear();
}

void LogErros::salva(const QString &caminho) const
{
    dataset::DataPacket packet;
    packet.fields = campos();
    packet.rows.reserve(m_linhas.size());
    for (const LinhaErro &l : m_linhas)
        packet.rows.push_back({db::Value(l.SEQ), db::Value(l.STATUS), db::Value(l.TIPO), db::Value(l.ID),
                               db::Value(l.ERRO), db::Value(l.SOLUCAO)});
    dataset::writeDataPacket(caminho, packet);
}

std::vector<LinhaErro> LogErros::le(const QString &caminho)
{
    const dataset::DataPacket packet = dataset::readDataPacket(caminho);
    // Field names are matched without regard to case. A missing field gives -1, and then at()
    // yields an empty db::Value for every row.
    auto indice = [&](const char *nome) {
        for (size_t i = 0; i < packet.fields.size(); ++i)
            if (packet.fields[i].name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                return int(i);
        return -1;
    };
    const int iSeq = indice("SEQ"), iStatus = indice("STATUS"), iTipo = indice("TIPO"), iId = indice("ID"),
              iErro = indice("ERRO"), iSolucao = indice("SOLUCAO");
    std::vector<LinhaErro> out;
    for (const auto &row : packet.rows) {
        auto at = [&](int i) { return i >= 0 ? row[size_t(i)] : db::Value(); };
        LinhaErro l;
        l.SEQ = int(at(iSeq).toInteger());
        l.STATUS = at(iStatus).toString();
        l.TIPO = at(iTipo).toString();
        l.ID = at(iId).toString();
        l.ERRO = at(iErro).toString();
        l.SOLUCAO = at(iSolucao).toString();
        out.push_back(std::move(l));
    }
    return out;
}

}
