#pragma once

#include <QString>

namespace registries {

// What tells the managers registry from the expense authorisers registry: one form, configured twice.
struct UnitAgentKind {
    QString table;        // ROZOV_GESTOR / ROZOV_ORDENADOR
    QString alias;        // G / O
    QString objectName;   // FrmAgPoliticoGestorUnidade / FrmAgPoliticoOrdenador
    QString caption;
    QString title;
    QString listHeading;
    QString warning;              // two lines
    QString registerAllCaption;   // btnPasta2
    QString deleteAllQuestion;
    QString registerAllQuestion;
    QString registerAllDone;
    QString helpTopic;
    bool unitCheckByCodlo;      // managers: the typed code begins characters 2-6 of CODLO
    bool leftJoinUnpaidUnits;   // authorisers: unpaid commitments without a unit are listed too
    bool unitRequired;          // managers: a manager without unit empties the table at the next start

    static const UnitAgentKind &managers();
    static const UnitAgentKind &authorisers();
};

}
