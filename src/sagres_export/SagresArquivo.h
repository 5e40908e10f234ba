#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <stdexcept>

namespace sagres {

// A failure writing a SAGRES file; the text names the file and is shown to the user as it stands.
class ErroArquivo : public std::runtime_error {
public:
    explicit ErroArquivo(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) {}
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// One SAGRES file being written: recreated empty (truncated) when opened, filled through a buffer,
// closed once. Records go out in Windows-1252 ("?" for a character the code page lacks) and end
// with CR LF unless the writer says otherwise. The line count is kept while writing.
class Arquivo {
public:
    explicit Arquivo(const QString &caminho);   // throws ErroArquivo when the file cannot be recreated
    ~Arquivo();                                 // closes without reporting; call fecha() to be told
    Arquivo(const Arquivo &) = delete;
    Arquivo &operator=(const Arquivo &) = delete;

    void escreve(const QString &registro, bool fimDeLinha = true);
    void fecha();   // flushes and closes; throws ErroArquivo on a write failure

    int linhas() const { return m_linhas; }
    qint64 bytes() const { return m_bytes; }
    const QString &caminho() const { return m_caminho; }

private:
    void despeja();

    QString m_caminho;
    QFile m_file;
    QByteArray m_buffer;
    int m_linhas = 0;
    qint64 m_bytes = 0;
    bool m_linhaAberta = false;   // the last record had no line end
};

}
