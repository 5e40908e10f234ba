#pragma once

#include "shell/uIPCASP.h"

#include <QString>
#include <memory>

// The 27 states, in the order of the per-state tables below.
enum TPCASPUF {
    ufAC,
    ufAL,
    ufAM,
    ufAP,
    ufBA,
    ufCE,
    ufDF,
    ufES,
    ufGO,
    ufMA,
    ufMG,
    ufMS,
    ufMT,
    ufPA,
    ufPB,
    ufPE,
    ufPI,
    ufPR,
    ufRJ,
    ufRN,
    ufRO,
    ufRR,
    ufRS,
    ufSC,
    ufSE,
    ufSP,
    ufTO
};

// An economic-category code, e.g. "3.3.90.30.01" or "3.3.90.30.01.02.03".
class TCatec {
public:
    explicit TCatec(const QString &codigo);
    // Dotted form: 3.3.90.30.01 (sub-item joined when present).
    QString ToString() const;
    // Digit form for a state (IndiceUF): the state's default sub-item when the code has none.
    QString ToString(int uf) const;

    QString categoria, grupo, modalidade, elemento, desdobro, subdesdobro;
};

// A revenue code, e.g. "1.1.1.2.02.00.00.00".
class TCodre {
public:
    explicit TCodre(const QString &codigo) : codre(codigo) { }
    // The digits, cut to the state's revenue-code length.
    QString ToString(int uf) const;

    QString codre;
};

class TPCASPDespesaResult : public IPCASPDespesaResult {
public:
    QString getContaDebito() const override { return FContaDebito; }
    QString getFiltroDebito() const override { return FFiltroDebito; }
    QString getContaCredito() const override { return FContaCredito; }
    QString getFiltroCredito() const override { return FFiltroCredito; }
    void setContaDebito(const QString &value) override { FContaDebito = value; }
    void setContaCredito(const QString &value) override { FContaCredito = value; }
    void setFiltroDebito(const QString &value) override { FFiltroDebito = value; }
    void setFiltroCredito(const QString &value) override { FFiltroCredito = value; }

private:
    QString FFiltroCredito, FFiltroDebito, FContaCredito, FContaDebito;
};

class TPCASPReceitaResult : public IPCASPReceitaResult {
public:
    QString getCONTA_BALCO_PATRIM_V() const override { return FCONTA_BALCO_PATRIM_V; }
    QString getCONTA_BALCO_PATRIM_C() const override { return FCONTA_BALCO_PATRIM_C; }
    QString getFILTRO_BALCO_PATRIM_V() const override { return FFILTRO_BALCO_PATRIM_V; }
    QString getFILTRO_BALCO_PATRIM_C() const override { return FFILTRO_BALCO_PATRIM_C; }
    void setCONTA_BALCO_PATRIM_V(const QString &value) override { FCONTA_BALCO_PATRIM_V = value; }
    void setCONTA_BALCO_PATRIM_C(const QString &value) override { FCONTA_BALCO_PATRIM_C = value; }
    void setFILTRO_BALCO_PATRIM_V(const QString &value) override { FFILTRO_BALCO_PATRIM_V = value; }
    void setFILTRO_BALCO_PATRIM_C(const QString &value) override { FFILTRO_BALCO_PATRIM_C = value; }

private:
    QString FCONTA_BALCO_PATRIM_V, FFILTRO_BALCO_PATRIM_V, FCONTA_BALCO_PATRIM_C, FFILTRO_BALCO_PATRIM_C;
};

// The public-sector chart-of-accounts rules of the client's state and exercise: which state's chart,
// revenue table and expense table apply ("SP" keeps the standard ones), and the accounting filters of an
// economic category or a revenue code, read from the parameter database.
class TPCASP {
public:
    // Loads the state's flags at once; raises what the query raises.
    TPCASP(const QString &estado, std::unique_ptr<IPCASPDataAccess> dataAccess, const QString &exercicio);

    QString getPlanoUFPadrao() const { return F_UF_PLANO; }
    QString getReceitaUFPadrao() const { return F_UF_RECEITA; }
    QString getDespesaUFPadrao() const { return F_UF_DESPESA; }
    bool getEstadoUtilizaPlanoPadrao() const { return FUtilizaPlanoPadrao; }
    // The state's first PCASP exercise is not later than ours; asked of the database once.
    bool getEstadoUtilizaPcasp();
    bool getEstadoUtilizaSubdesdobro() const;

    std::shared_ptr<IPCASPDespesaResult> getFiltroDespesa(const QString &catec);
    std::shared_ptr<IPCASPReceitaResult> getFiltroReceita(const QString &codre);

    // Position of a state code (any case) in TPCASPUF; -1 for anything else.
    static int IndiceUF(const QString &uf);

private:
    void CarregaParametros();

    std::unique_ptr<IPCASPDataAccess> FDataAccess;
    QString FExercicio;
    QString FEstado;
    bool FUtilizaPcasp = false;
    bool FUtilizaPlanoPadrao = false;
    bool FCunsultaUtilizaPcasp = true;
    QString F_UF_RECEITA, F_UF_DESPESA, F_UF_PLANO;
};
