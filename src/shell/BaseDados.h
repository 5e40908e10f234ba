#pragma once

#include "dataset/ClientDataSet.h"
#include "dataset/Record.h"
#include "db/Database.h"
#include "shell/uTPCASP.h"

#include <QString>
#include <memory>
#include <vector>

// The exercise year as text: from "ano" of "Qorv.ini" at every connect of the accounting database, then from
// the client record when the main window and the export form show.
extern QString AnoExercicio;
// The resolution caption printed on every annex.
extern QString TituloResolucao;

// The data module: the one place that reaches the two databases. One instance, `dm`, lives for the run.
class Tdm {
public:
    Tdm();    // sets dm; connects nothing yet
    ~Tdm();   // clears dm
    Tdm(const Tdm &) = delete;
    Tdm &operator=(const Tdm &) = delete;

    // Reads the client record (which connects the accounting database) and builds the chart-of-accounts
    // rules (which connect the parameter database). A failed start-up check raises ProgramEnd after its
    // message; any other database error is shown and start-up goes on.
    void DataModuleCreate();

    // Run by the connections each time they attach.
    void ConexaoBeforeConnect(db::Connection &connection);
    void ConexaoPCASPBeforeConnect(db::Connection &connection);

    db::Connection Conexao;        // the exercise's accounting database
    db::Connection ConexaoPCASP;   // the parameter database "TCE_PCASP.FDB"
    std::unique_ptr<TPCASP> PCASP_OBJ;

    // The client record ("SELECT * FROM CADCLI", one row); empty when the table has none.
    dataset::Record qrCliente();
    // The report header: the client record with END_CGC (address and CNPJ) and ANO.
    dataset::Record cdsCabRel();
    // The accounting entities, by code.
    dataset::ClientDataSet CdsEntidade();

    // Scratch statements on Conexao, each committed on its own: qrAux runs statements without result, select
    // keeps rows. Counts and small lookups read their one row with db::one or db::zeroOrOne.
    int qrAux(const db::Sql &statement);
    dataset::ClientDataSet select(const db::Sql &statement);
};

extern Tdm *dm;

// "END_CGC" of the report header: the address, then the CNPJ as 99.999.999/9999-99 from its digits
// (stored punctuated or bare). NULL when the address or the CNPJ is NULL.
db::Value enderecoCnpj(const db::Value &endere, const db::Value &cgc);
