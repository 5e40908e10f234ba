#include "sagres_export/SagresArquivo.h"

#include "text/Cp1252.h"

#include <QtGlobal>
#include <cerrno>

namespace sagres {

namespace {
constexpr qsizetype kBuffer = 256 * 1024;
}

Arquivo::Arquivo(const QString &caminho) : m_caminho(caminho), m_file(caminho)
{
    // Unbuffered: the buffer is ours, and a failed write then tells why (errno) at once.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw ErroArquivo(
            QStringLiteral("Não foi possível criar o arquivo \"%1\":\r%2").arg(caminho, m_file.errorString()));
    m_buffer.reserve(kBuffer + 4096);
}

Arquivo::~Arquivo()
{
    if (m_file.isOpen())
        m_file.cancelWriting();   // the temporary file goes; whatever had the final name stays
}

QString Arquivo::mensagemDeFalha(const QString &caminho, int erro, const QString &texto)
{
    if (erro == ENOSPC || erro == EDQUOT)
        return QStringLiteral("Não foi possível gravar o arquivo \"%1\": espaço insuficiente no disco.").arg(caminho);
    if (erro == EFBIG)
        return QStringLiteral("Não foi possível gravar o arquivo \"%1\": o arquivo passou do tamanho máximo permitido.")
            .arg(caminho);
    return QStringLiteral("Erro ao gravar o arquivo \"%1\":\r%2").arg(caminho, erro ? qt_error_string(erro) : texto);
}

void Arquivo::falhou(int erro)
{
    const QString texto = m_file.errorString();
    m_file.cancelWriting();
    throw ErroArquivo(mensagemDeFalha(m_caminho, erro, texto));
}

void Arquivo::escreve(const QString &registro, bool fimDeLinha)
{
    cp1252::appendEncoded(m_buffer, registro);
    m_bytes += registro.size();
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
    errno = 0;
    if (m_file.write(m_buffer) != m_buffer.size())
        falhou(errno);
    m_buffer.truncate(0);   // keeps its storage for the next records
}

void Arquivo::fecha()
{
    if (!m_file.isOpen())
        return;
    despeja();
    errno = 0;
    if (!m_file.commit())
        throw ErroArquivo(mensagemDeFalha(m_caminho, errno, m_file.errorString()));
}

}
