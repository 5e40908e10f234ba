/*
 * Keeps the status rows of one export run. adiciona appends a row in Preenchendo and returns its
 * index, and finaliza or falhou later set that same row's final state by that index. tamanhoKb
 * formats the size that finaliza stores.
 */
#include "sagres_export/ListaStatus.h"

#include "db/Decimal.h"

namespace sagres {

QString tamanhoKb(qint64 bytes)
{
    const QChar separadorDecimal = u',';
    // Two decimals rounded half away from zero, then shown as a plain number.
    const db::Decimal kb = db::Decimal(bytes * 100 / 1024 + ((bytes * 100 % 1024) * 2 >= 1024 ? 1 : 0), 2);
    QString s = kb.toString(separadorDecimal);
    // Trailing zeros go and then a bare comma: 1536 bytes gives "1,50", then "1,5"; 2048 bytes
    // gives "2,00", then "2".
    while (s.endsWith(u'0'))
        s.chop(1);
    if (s.endsWith(separadorDecimal))
        s.chop(1);
    return s + QStringLiteral(" Kb");
}

int ListaStatus::adiciona(const QString &arquivo)
{
    LinhaStatus l;
    l.arquivo = arquivo;
    m_linhas.push_back(l);
    return int(m_linhas.size()) - 1;
}

void ListaStatus::falhou(int ilst)
{
    // A fresh row keeps only the file name, so lines, date, size and path set before are cleared
    // and temColunas is false.
    LinhaStatus falha;
    falha.arquivo = m_linhas.at(size_t(ilst)).arquivo;
    falha.estado = Estado::ComErro;
    m_linhas.at(size_t(ilst)) = falha;
}

void ListaStatus::finaliza(int ilst, Estado estado, int linhas, qint64 bytes, const QString &caminho,
                           const QString &data)
{
    LinhaStatus &l = m_linhas.at(size_t(ilst));
    if (estado == Estado::NadaEncontrado || linhas < 1) {
        l.estado = Estado::NadaEncontrado;
        return;
    }
    l.linhas = QString::number(linhas);
    l.data = data;
    l.tamanho = tamanhoKb(bytes);
    l.caminho = caminho;
    l.estado = estado == Estado::ComErro ? Estado::ComErro : Estado::Sucesso;
}

}
