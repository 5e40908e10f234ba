/*
 * Builds the sentences put before a database error's text: connectionFailureLead picks one by the
 * error's dynamic type, and the two wrappers join it to the error message or to a caller's text
 * with blank lines.
 */
#include "shell/core/FailureLeads.h"

#include "db/Database.h"

#include <QDir>

QString connectionFailureLead(const db::Error &error)
{
    // A refused connection says whether the login or the reach failed; any other db::Error type
    // gives an empty lead.
    if (const auto *refused = dynamic_cast<const db::ConnectionRefused *>(&error)) {
        if (refused->loginRefused())
            return QStringLiteral("O servidor do banco de dados recusou o usuário ou a senha do sistema.\r"
                                  "Peça ao responsável pelo servidor que confira o usuário QRNQORV8 e a sua senha.");
        return QStringLiteral("Não foi possível conectar ao servidor do banco de dados.\r"
                              "Verifique se o servidor está ligado e se a rede chega até ele (o nome do servidor "
                              "está na chave \"Servidor\" do Qorv.ini) e tente novamente.");
    }
    if (dynamic_cast<const db::ConnectionLost *>(&error))
        return QStringLiteral("A conexão com o banco de dados foi perdida: o servidor parou ou a rede caiu.\r"
                              "O que estava sendo feito pode não ter sido gravado. Verifique o servidor e a rede e "
                              "tente novamente; se o erro continuar, feche o sistema e abra-o novamente.");
    return {};
}

QString withConnectionLead(const db::Error &error)
{
    const QString lead = connectionFailureLead(error);
    // Without a lead the message is returned bare, with no separator.
    return lead.isEmpty() ? error.message() : lead + QStringLiteral("\r\r") + error.message();
}

QString withConnectionCause(const QString &text, const db::Error &error)
{
    const QString lead = connectionFailureLead(error);
    // Without a lead the database's message is dropped and only the caller's text is returned.
    return lead.isEmpty() ? text : text + QStringLiteral("\r\r") + lead + QStringLiteral("\r\r") + error.message();
}

QString settingsNotWrittenText(const QString &path)
{
    // Native separators show the path as the platform writes it, with backslashes on Windows.
    return QStringLiteral("Não foi possível gravar o arquivo de configuração \"%1\".\r"
                          "Verifique se ele e a sua pasta podem ser alterados (não estão somente para leitura) e "
                          "salve novamente.")
        .arg(QDir::toNativeSeparators(path));
}
