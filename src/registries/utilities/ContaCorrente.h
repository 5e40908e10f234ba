#pragma once

#include "dataset/ClientDataSet.h"
#include "dataset/Provider.h"
#include "registries/EntityChoices.h"

#include <QDate>
#include <QString>
#include <vector>

namespace db {
class Connection;
}

// The bank accounts' export months without the widgets: the list of accounts of an entity whose
// number contains a text, dates set one by one or for every listed account, and one save of them all.
namespace registries {

class ContaCorrente {
public:
    explicit ContaCorrente(db::Connection &connection);

    // The entity choices: the consolidated one first, then every entity by its code.
    std::vector<EntityChoice> entidades() const;

    // Reloads the list: the accounts of the entity (0: of every entity) whose number contains the text.
    // Pending changes are dropped: ask first (podeDescartar).
    void filtra(int empresa, const QString &conta);
    dataset::ClientDataSet &lista() { return m_lista; }

    // Gives every listed account the date; an invalid date is refused with "Data Inválida!".
    bool alteraTodas(const QDate &data);
    // One account's date, as typed in the grid ("dd/mm/yyyy", empty for none); false when not a date.
    bool alteraData(int linha, const QString &texto);

    // Applies every pending change in one transaction: all of them or, when the database refuses any
    // account, none, and the refused accounts are named. True when saved. A failure of the database's other
    // than a refused account is thrown, nothing written, for the form to tell.
    bool salva();
    bool temAlteracoes() const;
    // True when there is nothing pending or the user agrees to drop it.
    bool podeDescartar() const;
    void descarta();

private:
    db::Connection &m_connection;
    dataset::Provider m_provider;
    dataset::ClientDataSet m_lista;
};

}
