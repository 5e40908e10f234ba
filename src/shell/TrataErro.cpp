#include "shell/TrataErro.h"

#include "db/Database.h"
#include "ini/IniFile.h"
#include "shell/core/FailureLeads.h"
#include "shell/core/Installation.h"
#include "shell/core/TrataErros.h"
#include "ui/MessageBox.h"

#include <QApplication>
#include <QWidget>
#include <optional>

namespace {

std::function<void()> &programEndHook()
{
    static std::function<void()> hook;
    return hook;
}

void endProgram()
{
    if (programEndHook())
        programEndHook()();
    else
        QCoreApplication::exit(1);   // leaves every running loop once control gets back to it
}

// Only a to z: accented letters keep their case, as the fragments below expect.
QString upperAZ(QString text)
{
    for (QChar &c : text)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return text;
}

// A line feed and the message from the 0-based position up to and including the next double quote.
QString ExtraiNome(const QString &message, qsizetype position)
{
    const qsizetype quote = message.indexOf(u'"', position);
    return u'\n' + message.mid(position, quote < 0 ? -1 : quote - position + 1);
}

void box(const QString &text, const QString &caption = QStringLiteral("Erro"), ui::Icon icon = ui::Icon::Error,
         QWidget *owner = nullptr)
{
    // Repaints and timers may run, but a queued click must not re-enter the save that failed.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    ui::show({text, caption, icon, ui::Buttons::Ok, ui::Answer::Ok}, owner);
}

// The maintenance lock: the client record of the year's database, read on a connection of its own.
// Empty when the database cannot be read, so the caller falls back to the generic message.
std::optional<QString> lockedDatabaseText(const QString &message)
{
    try {
        const IniFile ini(installation::qorvIni());
        const QString ano = ini.readString(QStringLiteral("QORV"), QStringLiteral("Ano"));
        db::ConnectionParams params;
        params.database = RetornaCaminho(QStringLiteral("B")) + QStringLiteral("QORV") + ano + QStringLiteral(".FDB");
        params.clientLibrary = clientLibraryFromSettings();
        db::Connection connection(params);
        QString text = message;
        {
            db::Query query(connection, QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
            query.execute();
            if (query.next() && query.text(0) == u"S")
                text = QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!"
                                      "\r\rA Operação será cancelada.\r\rUsuário responsável pelo bloqueio: ")
                       + query.text(1) + u'\r' + QStringLiteral("Mensagem do usuário: ") + query.text(2)
                       + QStringLiteral("\r\r") + QStringLiteral("Erro:") + message;
            query.close();
        }
        connection.close();
        return text;
    } catch (...) {
        return std::nullopt;
    }
}

bool trata(const QString &message, const QString &lead);

}

void setProgramEndHook(std::function<void()> hook)
{
    programEndHook() = std::move(hook);
}

bool TrataErro(const QString &message)
{
    return trata(message, QString());
}

bool TrataErro(const db::Error &error)
{
    return trata(error.message(), connectionFailureLead(error));
}

namespace {

// The fragments are looked for in the database's text alone; the lead goes in front of that text where a box
// shows it as it came.
bool trata(const QString &message, const QString &lead)
{
    const QString U = upperAZ(message);
    bool shown = false;

    if (U.contains(QStringLiteral("DEADLOCK"))) {
        box(QStringLiteral(
                "Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o problema "
                "entre em contato com seu representante ou suporte técnico, informando o problema abaixo."
                "\r\rDescrição do problema: \r")
                + message,
            QStringLiteral("Atenção"), ui::Icon::Warning, QApplication::activeWindow());
        shown = true;
        endProgram();
    }
    if (const qsizetype at = U.indexOf(QStringLiteral("VALOR_MENOR_ANULADO")); at >= 0) {
        box(QStringLiteral(
                "Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já "
                "existir uma anulação! \rA Operação será cancelada.\r\r Checagem:")
            + ExtraiNome(message, at));
        shown = true;
    }
    if (const qsizetype at = U.indexOf(QStringLiteral("FK_")); at >= 0) {
        box(QStringLiteral(
                "Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou "
                "excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:")
            + ExtraiNome(message, at));
        shown = true;
    }
    if (U.contains(QStringLiteral("UNIQUE INDEX")) || U.contains(QStringLiteral("PK_"))) {
        box(QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será "
                           "cancelada.\r")
            + U);
        shown = true;
    }
    if (U.contains(QStringLiteral("MUST HAVE A VALUE"))) {
        box(QStringLiteral("Atenção!!! \r\rCampo de Preencimento Obrigatório!!!\r\rFavor Informar um Valor"));
        shown = true;
    }
    if (U.contains(QStringLiteral("COLUMN UNKNOWN"))) {
        box(QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do "
                           "KELDAN...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não "
                           "Encontrado:")
            + U);
        shown = true;
    }
    if (U.contains(QStringLiteral("OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!"))
        || U.contains(QStringLiteral("FALHA CATASTRóFICA"))) {
        if (const auto text = lockedDatabaseText(message)) {
            box(*text);
            shown = true;
        } else {
            shown = false;   // the check failed: the generic box follows
        }
    }
    if (!shown)
        box(QStringLiteral("Ocorreram Problemas...\r") + (lead.isEmpty() ? QString() : lead + QStringLiteral("\r\r"))
            + message);
    return true;
}

}
