#pragma once

#include <QString>

// Where the user corrects what several writers' error rows point to.
namespace sagres::solucoes {

// A budget unit's SAGRES code.
inline QString codigoDaUnidade()
{
    return QStringLiteral("INFORME NESSE MÓDULO EM RELACIONAMENTO DAS UNIDADES ORÇAMENTÁRIAS");
}

// An entity's SAGRES code.
inline QString codigoDaEntidade()
{
    return QStringLiteral("INFORME NESSE MÓDULO EM RELACIONAMENTO DAS ENTIDADES CONTÁBEIS");
}

// A bank account's number, bank, branch or court classification.
inline QString contaBancaria()
{
    return QStringLiteral("INFORME NO MODULO CONTAS MENU CONTAS CORRENTES, MANUTENCAO");
}

}
