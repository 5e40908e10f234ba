#include "sagres_export/SagresArquivo.h"

#include "text/Cp1252.h"

namespace sagres {

namespace {
constexpr qsizetype kBuffer = 256 * 1024;
}

Arquivo::Arquivo(const QString &caminho) : m_caminho(caminho), m_file(caminho)
{
    // Truncating, never appending: old content must not survive under new records.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErroArquivo(QStringLiteral("Não foi possível criar o arquivo \"%1\":\r%2")
                              .arg(caminho, m_file.errorString()));
    m_buffer.reserve(kBuffer + 4096);
}

Arquivo::~Arquivo()
{
    if (m_file.isOpen()) {
        m_file.write(m_buffer);
        m_file.close();
    }
}

void Arquivo::escreve(const QString &registro, bool fimDeLinha)
{
    const QByteArray bytes = cp1252::encode(registro);
    m_buffer.append(bytes);
    m_bytes += bytes.size();
    // A record without line end still counts as a line, as a reader of the file sees it.
    if (!m_linhaAberta)
        ++m_linhas;
    m_linhaAberta = !fimDeLinha;
    if (fimDeLinha) {
        m_buffer.append("\r\n", 2);
        m_bytes += 2;
    }
    if (m_buffer.size() >= kBuffer)
        despeja();
}

void Arquivo::despeja()
{
    if (m_buffer.isEmpty())
        return;
    if (m_file.write(m_buffer) != m_buffer.size())
        throw ErroArquivo(QStringLiteral("Erro ao gravar o arquivo \"%1\":\r%2").arg(m_caminho, m_file.errorString()));
    m_buffer.clear();
}

void Arquivo::fecha()
{
    if (!m_file.isOpen())
        return;
    despeja();
    if (!m_file.flush()) {
        const QString erro = m_file.errorString();
        m_file.close();
        throw ErroArquivo(QStringLiteral("Erro ao gravar o arquivo \"%1\":\r%2").arg(m_caminho, erro));
    }
    m_file.close();
}

}
