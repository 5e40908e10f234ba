#pragma once

#include "dataset/ClientDataSet.h"
#include "dataset/Record.h"
#include "db/Sql.h"

#include <QString>
#include <vector>

// The interfaces of the state chart-of-accounts rules: how they reach the parameter database, and the
// filters they answer. Results are shared objects that live as long as a caller holds them.

// How the rules reach the parameter database ("TCE_PCASP.FDB").
class IPCASPDataAccess {
public:
    virtual ~IPCASPDataAccess() = default;
    // The rows of a select whose values go as bound parameters.
    virtual dataset::ClientDataSet getDados(const db::Sql &statement) = 0;
};

// The accounting filters of an economic category.
class IPCASPDespesaResult {
public:
    virtual ~IPCASPDespesaResult() = default;
    virtual QString getContaDebito() const = 0;
    virtual QString getFiltroDebito() const = 0;
    virtual QString getContaCredito() const = 0;
    virtual QString getFiltroCredito() const = 0;
    virtual void setContaDebito(const QString &value) = 0;
    virtual void setContaCredito(const QString &value) = 0;
    virtual void setFiltroDebito(const QString &value) = 0;
    virtual void setFiltroCredito(const QString &value) = 0;
};

// The accounting filters of a revenue code.
class IPCASPReceitaResult {
public:
    virtual ~IPCASPReceitaResult() = default;
    virtual QString getCONTA_BALCO_PATRIM_V() const = 0;
    virtual QString getCONTA_BALCO_PATRIM_C() const = 0;
    virtual QString getFILTRO_BALCO_PATRIM_V() const = 0;
    virtual QString getFILTRO_BALCO_PATRIM_C() const = 0;
    virtual void setCONTA_BALCO_PATRIM_V(const QString &value) = 0;
    virtual void setCONTA_BALCO_PATRIM_C(const QString &value) = 0;
    virtual void setFILTRO_BALCO_PATRIM_V(const QString &value) = 0;
    virtual void setFILTRO_BALCO_PATRIM_C(const QString &value) = 0;
};
