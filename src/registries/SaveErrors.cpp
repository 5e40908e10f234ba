/*
 * Turns a failure captured as an exception_ptr into the message the user should see. The failure
 * is rethrown and dispatched by its exception type. For locked and concurrently changed rows, the
 * message depends on whether a save, a delete or a delete of several rows was attempted. Database
 * and dataset errors go either to TrataErro or to an error box, depending on the function.
 */
#include "registries/SaveErrors.h"

#include "dataset/Provider.h"
#include "db/Database.h"
#include "shell/TrataErro.h"
#include "shell/core/FailureLeads.h"
#include "ui/MessageBox.h"

namespace registries {

namespace {

// The lock message is chosen by attempt, so it tells the user what was kept or not deleted and
// what to repeat.
void tellLocked(Attempt attempt)
{
    // Only a save had anything typed to keep on the screen.
    QString text;
    switch (attempt) {
    case Attempt::Save:
        text = QStringLiteral("Outro usuário está alterando este registro e o tempo de espera terminou.\r"
                              "Nada foi salvo: o que você digitou continua na tela.\r\r"
                              "Salve novamente quando ele terminar.");
        break;
    case Attempt::Delete:
        text = QStringLiteral("Outro usuário está alterando este registro e o tempo de espera terminou.\r"
                              "O registro não foi excluído.\r\r"
                              "Exclua-o novamente quando ele terminar.");
        break;
    case Attempt::DeleteAll:
        text = QStringLiteral("Outro usuário está alterando um destes registros e o tempo de espera terminou.\r"
                              "Nenhum registro foi excluído.\r\r"
                              "Exclua-os novamente quando ele terminar.");
        break;
    }
    ui::inform(text, QStringLiteral("Atenção"), ui::Icon::Warning);
}

// The row was no longer as it was read: another user changed (or deleted) it since.
void tellChanged(Attempt attempt)
{
    QString text;
    switch (attempt) {
    case Attempt::Save:
        text = QStringLiteral("Outro usuário alterou ou excluiu este registro depois que você o abriu.\r"
                              "Nada foi salvo: o que você digitou continua na tela.\r\r"
                              "Clique em Cancelar para ver o registro como ele está agora e altere-o novamente.");
        break;
    case Attempt::Delete:
        text = QStringLiteral("Outro usuário alterou ou excluiu este registro depois que você o abriu.\r"
                              "O registro não foi excluído.\r\r"
                              "Confira-o como ele está agora e exclua-o novamente se for o caso.");
        break;
    case Attempt::DeleteAll:
        text = QStringLiteral("Outro usuário alterou ou excluiu um destes registros depois que você os abriu.\r"
                              "Nenhum registro foi excluído.\r\r"
                              "Confira-os como estão agora e exclua-os novamente se for o caso.");
        break;
    }
    ui::inform(text, QStringLiteral("Atenção"), ui::Icon::Warning);
}

}

void reportRefusedText(const QString &message)
{
    // The database's own text is shown unchanged, as a warning.
    ui::inform(message, QStringLiteral("Atenção"), ui::Icon::Warning);
}

RowRefused::RowRefused(dataset::RefusedRow row, QString name)
    : std::runtime_error(row.reason.toStdString())
    , m_row(std::move(row))
    , m_name(std::move(name))
{ }

void tellSaveFailure(const std::exception_ptr &failure, Attempt attempt)
{
    try {
        // Handlers are tried in order, so a failure matching TextRefused or LockConflict gets its
        // own message before the db::Error handler is considered. Any type not listed leaves this
        // function.
        std::rethrow_exception(failure);
    } catch (const db::TextRefused &e) {
        reportRefusedText(e.message());
    } catch (const db::LockConflict &) {
        tellLocked(attempt);
    } catch (const db::Error &e) {
        TrataErro(e);
    } catch (const dataset::Error &e) {
        TrataErro(e.message());
    } catch (const RowRefused &e) {
        // Each cause of a refused row maps to the same message as the matching database failure. A
        // row that was not found is treated as changed by another user.
        switch (e.row().cause) {
        case dataset::RefusedRow::Cause::Text: reportRefusedText(e.row().reason); break;
        case dataset::RefusedRow::Cause::Locked: tellLocked(attempt); break;
        case dataset::RefusedRow::Cause::NotFound: tellChanged(attempt); break;
        // Any other cause goes to the general error handler with the refusal's reason.
        default: TrataErro(e.row().reason); break;
        }
    }
}

void tellMappingSaveFailure(const std::exception_ptr &failure, const QString &failureText)
{
    try {
        std::rethrow_exception(failure);
    } catch (const RowRefused &e) {
        // A lock is always reported as a failed save. Any other refusal names the row and gives
        // the database's reason.
        if (e.row().cause == dataset::RefusedRow::Cause::Locked)
            tellLocked(Attempt::Save);
        else
            ui::show({QStringLiteral("Nenhuma alteração foi salva: o banco de dados recusou o registro\r%1\r\r%2")
                          .arg(e.name(), e.row().reason),
                      QStringLiteral("Atenção"), ui::Icon::Warning});
    } catch (const db::Error &e) {
        // Without a caller-supplied text, a database error is handled like an ordinary save
        // failure, with no attempt passed.
        if (failureText.isEmpty())
            tellSaveFailure(std::current_exception());
        else
            ui::error(failureText + withConnectionLead(e));
    } catch (const dataset::Error &e) {
        // A dataset error appends its message to the caller's text as it is, even when that text
        // is empty.
        ui::error(failureText + e.message());
    }
}

void tellOpenFailure(const std::exception_ptr &failure)
{
    const QString text = QStringLiteral("Erro ao Abrir o Registro!");
    try {
        std::rethrow_exception(failure);
    } catch (const db::Error &e) {
        // Database errors add connection details to the fixed message. Dataset errors show only
        // the fixed message.
        ui::error(withConnectionCause(text, e), QStringLiteral("Erro"));
    } catch (const dataset::Error &) {
        ui::error(text, QStringLiteral("Erro"));
    }
}

void tellReadFailure(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const db::Error &e) {
        // Read failures show only the error's own text, with no fixed prefix. Exception types not
        // listed here propagate.
        ui::error(withConnectionLead(e));
    } catch (const dataset::Error &e) {
        ui::error(e.message());
    }
}

}
