#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <stdexcept>

namespace sagres {

// A failure writing a SAGRES file; the text names the file and is shown to the user as it stands.
class ErroArquivo : public std::runtime_error {
public:
    explicit ErroArquivo(const QString &mensagem) : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem) { }
    const QString &mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// One SAGRES file being written, through a buffer, under a temporary name in its folder: closing it replaces
// the file of that name at once and whole, so a run that fails, is killed or runs out of disk never leaves a
// cut file that looks finished. Records go out in Windows-1252 ("?" for a character the code page lacks)
// and end with CR LF unless the writer says otherwise. The line count is kept while writing.
class Arquivo {
public:
    explicit Arquivo(const QString &caminho);   // throws ErroArquivo when the file cannot be created
    ~Arquivo();                                 // unless closed, drops what was written: the old file stays
    Arquivo(const Arquivo &) = delete;
    Arquivo &operator=(const Arquivo &) = delete;

    void escreve(const QString &registro, bool fimDeLinha = true);
    void fecha();   // flushes, closes and puts the file in place; throws ErroArquivo on a write failure

    int linhas() const { return m_linhas; }
    qint64 bytes() const { return m_bytes; }
    const QString &caminho() const { return m_caminho; }

    // The message of a failed write of the file (errno, or 0 and the system's text): names the file, and
    // says so when the disk is full.
    static QString mensagemDeFalha(const QString &caminho, int erro, const QString &texto);

private:
    void despeja();
    [[noreturn]] void falhou(int erro);

    QString m_caminho;
    QSaveFile m_file;
    QByteArray m_buffer;
    int m_linhas = 0;
    qint64 m_bytes = 0;
    bool m_linhaAberta = false;   // the last record had no line end
};

}
